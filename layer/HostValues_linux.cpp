/*
 * Reads integers out of the host's numeric records and writes empty, reference and byte-block
 * records on Linux. Reading copies the value area from the record's start at the width the type
 * code implies. Floating values go through truncatedBits, which answers 0 where a plain cast would
 * be undefined. setBlob copies the caller's bytes into memory from the host's allocator and sets
 * type 23 only after that.
 */
#include "layer/HostValues.h"

#include <cstring>

namespace
{

template <class T>
T readValueArea(const _tVariant* value)
{
    T result;
    // memcpy reads the bytes without going through a union member other than the one written.
    std::memcpy(&result, value, sizeof(T));
    return result;
}

// A floating-point value truncated toward zero, as the low 64 bits of the
// integer (negative values wrap). NaN and values outside the 64-bit range
// give 0: a plain cast would be undefined there.
uint64_t truncatedBits(double number)
{
    // Example: 3.9 gives 3; 2^64 itself is out of range and gives 0.
    if (number >= 0 && number < 18446744073709551616.0)
        return static_cast<uint64_t>(number);
    // Example: -1.5 truncates to -1, which as uint64_t has every bit set; getInt32 keeps its low
    // 32 bits and so gets -1.
    if (number < 0 && number >= -9223372036854775808.0)
        return static_cast<uint64_t>(static_cast<int64_t>(number));
    return 0;
}

} // namespace

// Type 4 is read as the 4-byte float that toHostVariant writes, type 5 as a double.
bool getInt32(const _tVariant* value, int32_t* out)
{
    if (!value || !out)
        return false;
    switch (value->type) {
    case 2:
    case 3:
    case 10:
    case 14:
        *out = readValueArea<int32_t>(value);
        return true;
    case 4:
        *out = static_cast<int32_t>(static_cast<uint32_t>(truncatedBits(readValueArea<float>(value))));
        return true;
    case 5:
        *out = static_cast<int32_t>(static_cast<uint32_t>(truncatedBits(readValueArea<double>(value))));
        return true;
    default:
        return false;
    }
}

bool getULong(const _tVariant* value, unsigned long* out)
{
    if (!value || !out)
        return false;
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
        *out = static_cast<unsigned long>(truncatedBits(readValueArea<float>(value)));
        return true;
    case 5:
        *out = static_cast<unsigned long>(truncatedBits(readValueArea<double>(value)));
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
    // Cleared before the checks, so each early return leaves type 0.
    value->type = HostType::Empty;
    if (!manager || !data || size == 0)
        return false;
    void* memory = hostMemory(manager, size);
    if (!memory) {
        clearValue(value);
        return false;
    }
    value->block.data = memory;
    value->block.length = static_cast<uint32_t>(size);
    std::memcpy(memory, data, size);
    value->type = HostType::Blob;
    return false;
}
