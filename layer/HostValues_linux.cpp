#include "layer/HostValues.h"

#include <cstring>

namespace
{

template <class T>
T readValueArea(const _tVariant* value)
{
    T result;
    std::memcpy(&result, value, sizeof(T));
    return result;
}

} // namespace

// Type 4 is read as the 4-byte float that toHostVariant writes, type 5 as a double.
bool getInt32(const _tVariant* value, int32_t* out)
{
    switch (value->type) {
    case 2:
    case 3:
    case 10:
    case 14:
        *out = readValueArea<int32_t>(value);
        return true;
    case 4:
        *out = static_cast<int32_t>(readValueArea<float>(value));
        return true;
    case 5:
        *out = static_cast<int32_t>(readValueArea<double>(value));
        return true;
    default:
        return false;
    }
}

bool getULong(const _tVariant* value, unsigned long* out)
{
    switch (value->type) {
    case 2:
    case 3:
    case 10:
    case 14:
    case 15:
        *out = static_cast<unsigned long>(static_cast<long>(readValueArea<int32_t>(value)));
        return true;
    case 16:
        *out = readValueArea<uint32_t>(value);
        return true;
    case 17:
    case 18:
        *out = static_cast<unsigned long>(readValueArea<uint64_t>(value));
        return true;
    case 4:
        *out = static_cast<unsigned long>(readValueArea<float>(value));
        return true;
    case 5:
        *out = static_cast<unsigned long>(readValueArea<double>(value));
        return true;
    default:
        return false;
    }
}

bool setVoid(_tVariant* value)
{
    if (!value)
        return false;
    value->type = HostType::Empty;
    return true;
}

bool setRef(_tVariant* value)
{
    if (!value)
        return false;
    value->type = HostType::Ref;
    return true;
}

bool setBlob(_tVariant* value, const void* data, unsigned long size, IMemoryManager* manager)
{
    if (!value)
        return false;
    value->type = HostType::Empty;
    if (!manager || !data || size == 0)
        return false;
    void* memory = nullptr;
    if (!manager->allocate(&memory, size) || !memory)
        return false;
    value->block.data = memory;
    value->block.length = static_cast<uint32_t>(size);
    std::memcpy(memory, data, size);
    value->type = HostType::Blob;
    return false;
}
