/*
 * Converts between the add-in's strings, byte blocks and tagged values and the host's value
 * records. Text and blocks are copied into memory from the host's allocator, so the host owns what
 * it receives. getWString and getBlob check the record's type code and data pointer before
 * touching the block. The setters and toHostVariant set the type code, then either the 8-byte
 * value area or the block's pointer and length. Each allocating path goes through hostMemory and,
 * on refusal, clearValue.
 */
#include "layer/HostValues.h"

#include <cstring>
#include <cwchar>

namespace
{

size_t unitsBeforeTerminator(const wchar_t* text)
{
    // A null text counts as zero units, so callers that add one for the terminator still get a
    // one-unit buffer.
    return text ? std::wcslen(text) : 0;
}

// Writes the first `size` bytes of `source` into the value area.
template <class T>
void writeValueArea(_tVariant* value, const T& source)
{
    // The value area is the record's first bytes, so copying from the record's start writes the
    // union alone; anything wider than 8 bytes would run into the host's area.
    static_assert(sizeof(T) <= 8, "the value area holds 8 bytes");
    std::memcpy(value, &source, sizeof(T));
}


} // namespace

void* hostMemory(IMemoryManager* manager, unsigned long bytes)
{
    void* memory = nullptr;
    // The output pointer is used only after a true answer; whatever the manager stored while
    // refusing is dropped.
    if (!manager->allocate(&memory, bytes))
        return nullptr;
    return memory;
}

uint32_t copyWideToHost(char16_t** buffer, const wchar_t* source, uint32_t count)
{
    // Example: source L"ab" with count 0 gives count 3, copying a, b and the terminator.
    if (count == 0)
        count = static_cast<uint32_t>(unitsBeforeTerminator(source) + 1);
    // Only a null *buffer is allocated here; a buffer passed in must already hold count units.
    if (*buffer == nullptr)
        *buffer = new char16_t[count];
    char16_t* target = *buffer;
    // Zeroing first means a null source leaves count zero units, since the loop below then copies
    // nothing.
    std::memset(target, 0, count * sizeof(char16_t));
    for (uint32_t i = 0; i < count && source; ++i)
        target[i] = static_cast<char16_t>(source[i]);
    return count;
}

char16_t* allocHostString(IMemoryManager* manager, const wchar_t* text, int* length)
{
    const size_t units = unitsBeforeTerminator(text);
    // The length is reported before the manager check, so the caller gets n even when no copy is
    // made.
    if (length)
        *length = static_cast<int>(units);
    if (!manager)
        return nullptr;
    // Example: L"abc" has 3 units, so 8 bytes are asked for: three units plus the terminator, two
    // bytes each.
    const unsigned long bytes = static_cast<unsigned long>((units + 1) * sizeof(char16_t));
    char16_t* target = static_cast<char16_t*>(hostMemory(manager, bytes));
    if (!target)
        return nullptr;
    // Copying units + 1 takes the terminator from the source; a null text gets a lone terminator
    // instead.
    if (text)
        copyWideToHost(&target, text, static_cast<uint32_t>(units + 1));
    else
        target[0] = 0;
    return target;
}

std::wstring getWString(const _tVariant* value)
{
    std::wstring text;
    if (!value || value->type != HostType::WideText || !value->block.data)
        return text;
    const char16_t* units = static_cast<const char16_t*>(value->block.data);
    // block.length counts 16-bit units, so it sizes the string directly; no terminator is looked
    // for, so zero units inside the block are kept.
    text.resize(value->block.length);
    for (uint32_t i = 0; i < value->block.length; ++i)
        text[i] = static_cast<wchar_t>(units[i]);
    return text;
}

PByteArray getBlob(const _tVariant* value)
{
    if (!value || value->type != HostType::Blob || !value->block.data)
        return PByteArray();
    return PByteArray(value->block.data, value->block.length);
}

void clearValue(_tVariant* value)
{
    if (!value)
        return;
    value->type = HostType::Empty;
    value->block.data = nullptr;
    value->block.length = 0;
}

bool setTypedValue(_tVariant* value, uint64_t raw, unsigned short type)
{
    if (value) {
        value->type = type;
        // All 8 bytes of raw are written whatever the type, overwriting the block pointer too, so
        // the type code alone decides how the host reads them.
        writeValueArea(value, raw);
    }
    return false;
}

bool setBool(_tVariant* value, bool flag)
{
    if (value) {
        value->type = HostType::Bool;
        value->boolValue = flag;
    }
    return false;
}

bool setWString(_tVariant* value, const std::wstring& text, IMemoryManager* manager)
{
    if (!value || !manager)
        return false;
    value->block.length = 0;
    value->type = HostType::WideText;
    // An empty text allocates nothing and leaves a wide-text record whose length is 0.
    if (!text.empty()) {
        // The length is that of the copy: a text holding a 0 unit is cut
        // there, so the host never reads past what was allocated.
        int copied = 0;
        char16_t* copy = allocHostString(manager, text.c_str(), &copied);
        if (!copy) {
            clearValue(value);
            return false;
        }
        value->block.data = copy;
        value->block.length = static_cast<uint32_t>(copied);
    }
    return false;
}

bool toHostVariant(_tVariant* value, const PVariant& source, IMemoryManager* manager)
{
    if (!value)
        return false;
    // Reset first, so a source type not listed below, or a text or block case without a manager,
    // leaves type 0.
    value->type = HostType::Empty;
    switch (source.type()) {
    // Several source codes share one host width; the matching PVariant accessor converts the value
    // before its bytes go into the value area.
    case 257:
    case 258:
    case 267:
        value->type = HostType::Int8;
        writeValueArea(value, source.toInt8());
        break;
    case 259:
    case 260:
    case 268:
        value->type = HostType::Int16;
        writeValueArea(value, source.toInt16());
        break;
    case 261:
    case 262:
    case 263:
    case 264:
    case 269:
        value->type = HostType::Int32;
        writeValueArea(value, source.toInt32());
        break;
    case 265:
    case 266:
    case 270:
        value->type = HostType::Int64;
        writeValueArea(value, source.toInt64());
        break;
    case 513:
        value->type = HostType::Float;
        writeValueArea(value, source.toFloat());
        break;
    case 514:
        value->type = HostType::Double;
        writeValueArea(value, source.toDouble());
        break;
    // Narrow text is copied byte for byte with a terminator added, and the length leaves the
    // terminator out: "abc" asks for 4 bytes and records length 3.
    case 1025: {
        if (!manager)
            break;
        const std::string text = source.toStdString();
        char* copy = static_cast<char*>(hostMemory(manager, static_cast<unsigned long>(text.size() + 1)));
        if (!copy) {
            clearValue(value);
            break;
        }
        std::memcpy(copy, text.data(), text.size());
        copy[text.size()] = 0;
        value->type = HostType::NarrowText;
        value->block.data = copy;
        value->block.length = static_cast<uint32_t>(text.size());
        break;
    }
    case 1026: {
        if (!manager)
            break;
        // allocHostString's copy stops at the first zero unit, so the recorded length matches what
        // was actually copied.
        const std::wstring text = source.toStdWString();
        int copied = 0;
        char16_t* copy = allocHostString(manager, text.c_str(), &copied);
        if (!copy) {
            clearValue(value);
            break;
        }
        value->type = HostType::WideText;
        value->block.data = copy;
        value->block.length = static_cast<uint32_t>(copied);
        break;
    }
    // An empty byte array still asks the manager for 0 bytes; the memcpy is skipped so no pointer
    // from the empty array is read.
    case 2048: {
        if (!manager)
            break;
        const PByteArray bytes = source.toByteArray();
        void* copy = hostMemory(manager, bytes.size());
        if (!copy) {
            clearValue(value);
            break;
        }
        if (bytes.size() > 0)
            std::memcpy(copy, bytes.constData(), bytes.size());
        value->type = HostType::Blob;
        value->block.data = copy;
        value->block.length = bytes.size();
        break;
    }
    default:
        break;
    }
    return false;
}
