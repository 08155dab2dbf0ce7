#include "layer/HostValues.h"

#include <cstring>
#include <cwchar>

namespace
{

size_t unitsBeforeTerminator(const wchar_t* text)
{
    return text ? std::wcslen(text) : 0;
}

// Writes the first `size` bytes of `source` into the value area.
template <class T>
void writeValueArea(_tVariant* value, const T& source)
{
    static_assert(sizeof(T) <= 8, "the value area holds 8 bytes");
    std::memcpy(value, &source, sizeof(T));
}

void* allocateBytes(IMemoryManager* manager, unsigned long bytes, bool* allocated)
{
    void* memory = nullptr;
    *allocated = manager->allocate(&memory, bytes);
    return memory;
}

} // namespace

uint32_t copyWideToHost(char16_t** buffer, const wchar_t* source, uint32_t count)
{
    if (count == 0)
        count = static_cast<uint32_t>(unitsBeforeTerminator(source) + 1);
    if (*buffer == nullptr)
        *buffer = new char16_t[count];
    char16_t* target = *buffer;
    std::memset(target, 0, count * sizeof(char16_t));
    for (uint32_t i = 0; i < count && source; ++i)
        target[i] = static_cast<char16_t>(source[i]);
    return count;
}

char16_t* allocHostString(IMemoryManager* manager, const wchar_t* text, int* length)
{
    const size_t units = unitsBeforeTerminator(text);
    if (length)
        *length = static_cast<int>(units);
    if (!manager)
        return nullptr;
    void* memory = nullptr;
    if (manager->allocate(&memory, static_cast<unsigned long>((units + 1) * sizeof(char16_t))) && memory) {
        char16_t* target = static_cast<char16_t*>(memory);
        if (text)
            copyWideToHost(&target, text, static_cast<uint32_t>(units + 1));
        else
            target[0] = 0;
    }
    return static_cast<char16_t*>(memory);
}

std::wstring getWString(const _tVariant* value)
{
    std::wstring text;
    if (!value || value->type != HostType::WideText || !value->block.data)
        return text;
    const char16_t* units = static_cast<const char16_t*>(value->block.data);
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

bool setTypedValue(_tVariant* value, uint64_t raw, unsigned short type)
{
    if (value) {
        value->type = type;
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
    if (!text.empty()) {
        // The length is that of the copy: a text holding a 0 unit is cut
        // there, so the host never reads past what was allocated.
        int copied = 0;
        value->block.data = allocHostString(manager, text.c_str(), &copied);
        value->block.length = static_cast<uint32_t>(copied);
    }
    return false;
}

bool toHostVariant(_tVariant* value, const PVariant& source, IMemoryManager* manager)
{
    if (!value)
        return false;
    value->type = HostType::Empty;
    switch (source.type()) {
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
    case 1025: {
        if (!manager)
            break;
        const std::string text = source.toStdString();
        value->type = HostType::NarrowText;
        value->block.length = static_cast<uint32_t>(text.size());
        bool allocated = false;
        value->block.data = allocateBytes(manager, static_cast<unsigned long>(text.size() + 1), &allocated);
        if (allocated && value->block.data) {
            std::memcpy(value->block.data, text.data(), text.size());
            static_cast<char*>(value->block.data)[text.size()] = 0;
        }
        break;
    }
    case 1026: {
        if (!manager)
            break;
        const std::wstring text = source.toStdWString();
        value->type = HostType::WideText;
        int copied = 0;
        value->block.data = allocHostString(manager, text.c_str(), &copied);
        value->block.length = static_cast<uint32_t>(copied);
        break;
    }
    case 2048: {
        if (!manager)
            break;
        const PByteArray bytes = source.toByteArray();
        value->type = HostType::Blob;
        value->block.length = bytes.size();
        bool allocated = false;
        value->block.data = allocateBytes(manager, bytes.size(), &allocated);
        if (allocated && value->block.data && bytes.size() > 0)
            std::memcpy(value->block.data, bytes.constData(), bytes.size());
        break;
    }
    default:
        break;
    }
    return false;
}
