#ifndef HOSTVARIANT_H
#define HOSTVARIANT_H

#include <cstddef>
#include <cstdint>

// Type codes of the host's value record.
namespace HostType
{
enum : unsigned short
{
    Empty = 0,
    Ref = 1,
    Int16 = 2,
    Int32 = 3,
    Float = 4,
    Double = 5,
    NarrowText = 8,
    Bool = 11,
    Any = 12,
    Int8 = 13,
    UInt16 = 15,
    UInt32 = 16,
    Int64 = 17,
    UInt64 = 18,
    ErrorCode = 21,
    WideText = 22,
    Blob = 23
};
}

// The host's value record. Only the value area, the data pointer with its
// length and the type code are ours; every other byte belongs to the host.
//
//            length at   type at   size
//   win64        8          44       48
//   lin64        8          60       64
//   lin32        4          48       52
struct _tVariant
{
    // Data of a text or byte block, allocated by the host. `length` counts
    // bytes for narrow text and blocks, 16-bit units for wide text.
    struct Block
    {
        void* data;
        uint32_t length;
    };

    // The value area always starts at byte 0 of the record.
    union
    {
        bool boolValue;
        int8_t int8Value;
        int16_t int16Value;
        int32_t int32Value;
        int64_t int64Value;
        float floatValue;
        double doubleValue;
        Block block;
    };

#if defined(_WIN64)
    unsigned char hostArea[28];
#elif defined(__LP64__)
    unsigned char hostArea[44];
#else
    unsigned char hostArea[40];
#endif
    uint16_t type;
    unsigned char hostTail[2];
};

#if defined(_WIN64)
static_assert(sizeof(_tVariant) == 48, "win64 record size");
static_assert(offsetof(_tVariant, block.length) == 8, "win64 length offset");
static_assert(offsetof(_tVariant, type) == 44, "win64 type offset");
#elif defined(__LP64__)
static_assert(sizeof(_tVariant) == 64, "lin64 record size");
static_assert(offsetof(_tVariant, block.length) == 8, "lin64 length offset");
static_assert(offsetof(_tVariant, type) == 60, "lin64 type offset");
#else
static_assert(sizeof(_tVariant) == 52, "lin32 record size");
static_assert(offsetof(_tVariant, block.length) == 4, "lin32 length offset");
static_assert(offsetof(_tVariant, type) == 48, "lin32 type offset");
#endif
static_assert(offsetof(_tVariant, block.data) == 0, "data pointer at the start");
static_assert(offsetof(_tVariant, int64Value) == 0, "value area at the start");

#endif // HOSTVARIANT_H
