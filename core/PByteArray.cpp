#include "core/PByteArray.h"

#include <cstring>

PByteArrayPrivate::PByteArrayPrivate()
{
}

PByteArrayPrivate::PByteArrayPrivate(const PByteArrayPrivate& other)
{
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
    if (data)
        return false;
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

PByteArray::PByteArray()
    : d(new PByteArrayPrivate())
{
}

PByteArray::PByteArray(const void* source, uint32_t count)
    : d(new PByteArrayPrivate())
{
    if (count == 0)
        return;
    const std::shared_ptr<PByteArrayPrivate> record = d.data();
    record->allocate(count);
    if (source)
        std::memcpy(record->data, source, count);
}

PByteArray::PByteArray(uint32_t count)
    : d(new PByteArrayPrivate())
{
    d.data()->allocate(count);
}

PByteArray::PByteArray(const char* text)
    : d(new PByteArrayPrivate())
{
    const char* source = text ? text : "";
    const size_t length = std::strlen(source);
    const std::shared_ptr<PByteArrayPrivate> record = d.data();
    record->allocate(static_cast<uint32_t>(length + 1));
    std::memcpy(record->data, source, length);
}

PByteArray::PByteArray(unsigned char fill, uint32_t count)
    : d(new PByteArrayPrivate())
{
    if (count == 0)
        return;
    const std::shared_ptr<PByteArrayPrivate> record = d.data();
    record->allocate(count);
    std::memset(record->data, fill, count);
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
