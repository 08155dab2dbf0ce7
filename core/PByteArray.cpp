/*
 * Byte buffer shared between copies: PByteArray holds a PByteArrayPrivate record that owns one
 * zero-filled heap buffer and its size. Constructors given a zero count reuse the shared empty
 * record. The others build a record of their own and then write into it.
 */
#include "core/PByteArray.h"

#include <cstring>

PByteArrayPrivate::PByteArrayPrivate()
{
}

PByteArrayPrivate::PByteArrayPrivate(const PByteArrayPrivate& other)
{
    // A source without a buffer gives an empty copy; a source holding a zero-byte buffer still
    // gets a fresh allocation, so the copy also holds one.
    if (other.data) {
        allocate(other.size);
        if (other.size)
            std::memcpy(data, other.data, other.size);
    }
}

PByteArrayPrivate::~PByteArrayPrivate()
{
    release();
}

bool PByteArrayPrivate::allocate(const uint32_t& newSize)
{
    // Refusing a second allocation keeps an existing buffer from leaking.
    if (data)
        return false;
    // The value-initialising new zero-fills, so allocate(4) gives four zero bytes and size 4.
    data = new unsigned char[newSize]();
    size = newSize;
    return true;
}

bool PByteArrayPrivate::release()
{
    if (!data)
        return false;
    delete[] data;
    data = nullptr;
    size = 0;
    return true;
}

namespace {

// A record of its own with a zero-filled buffer of `size` bytes.
std::shared_ptr<PByteArrayPrivate> newRecord(uint32_t size)
{
    const std::shared_ptr<PByteArrayPrivate> record = std::make_shared<PByteArrayPrivate>();
    record->allocate(size);
    return record;
}

} // namespace

PByteArray::PByteArray()
    : d(sharedEmptyRecord<PByteArrayPrivate>())
{
}

PByteArray::PByteArray(const void* source, uint32_t count)
    : d(count == 0 ? sharedEmptyRecord<PByteArrayPrivate>() : newRecord(count))
{
    // A null source with a nonzero count leaves count zero bytes.
    if (count != 0 && source)
        std::memcpy(d.data()->data, source, count);
}

PByteArray::PByteArray(uint32_t count)
    : d(newRecord(count))
{
}

// The terminator is counted but not copied, and the zero fill supplies it: "abc" gives size 4
// holding a, b, c and a zero byte, while null text gives a single zero byte.
PByteArray::PByteArray(const char* text)
    : d(newRecord(static_cast<uint32_t>(std::strlen(text ? text : "") + 1)))
{
    if (text)
        std::memcpy(d.data()->data, text, d.constData()->size - 1);
}

PByteArray::PByteArray(unsigned char fill, uint32_t count)
    : d(count == 0 ? sharedEmptyRecord<PByteArrayPrivate>() : newRecord(count))
{
    if (count != 0)
        std::memset(d.data()->data, fill, count);
}

PByteArray::PByteArray(const PByteArray& other)
    : PIMemory(other)
    , d(other.d)
{
}

PByteArray::PByteArray(PByteArray&& other) noexcept
    : d(std::move(other.d))
{
}

PByteArray& PByteArray::operator=(const PByteArray& other)
{
    d = other.d;
    return *this;
}

PByteArray::~PByteArray()
{
}

int PByteArray::type() const
{
    return 7;
}

void* PByteArray::data()
{
    return d.data()->data;
}

const void* PByteArray::data() const
{
    return d.constData()->data;
}

uint32_t PByteArray::size() const
{
    return d.constData()->size;
}

const void* PByteArray::constData() const
{
    return d.constData()->data;
}
