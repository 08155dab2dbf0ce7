/*
 * Tests the host-value helpers: reading integers from a variant record by its type code, writing
 * wide text and blobs, and setting the empty and reference types. The helpers build a record from
 * markedRecord, set its type, then copy 64 raw bits over the start of the record. getULong and
 * getInt32 then read those bits according to the type. Tests that allocate use
 * RecordingMemoryManager, whose refuse flag makes allocation fail.
 */
#include "TestHost.h"

#include "layer/HostValues.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace {

_tVariant numberRecord(unsigned short type, uint64_t raw)
{
    _tVariant value = markedRecord(0);
    value.type = type;
    // This writes over the record's first eight bytes. The test therefore relies on the number
    // field starting there and on the type field lying beyond them; otherwise the type set just
    // above would be overwritten.
    std::memcpy(&value, &raw, sizeof(raw));
    return value;
}

bool readULong(unsigned short type, uint64_t raw, unsigned long* out)
{
    const _tVariant value = numberRecord(type, raw);
    return getULong(&value, out);
}

bool readInt32(unsigned short type, uint64_t raw, int32_t* out)
{
    const _tVariant value = numberRecord(type, raw);
    return getInt32(&value, out);
}

} // namespace

TEST(HostTextLinux, UnitsAboveSixteenBitsKeepTheirLowHalf)
{
    RecordingMemoryManager manager;
    _tVariant value = markedRecord();
    // On Linux wchar_t is 32 bits wide. A code point above 0xFFFF is not split into a surrogate
    // pair: it becomes one 16-bit unit holding its low half, so 0x1F600 is stored as 0xF600.
    setWString(&value, std::wstring(1, static_cast<wchar_t>(0x1F600)), &manager);
    ASSERT_EQ(1u, value.block.length);
    EXPECT_EQ(0xF600, static_cast<const char16_t*>(value.block.data)[0]);

    // Reading goes the other way unchanged: a lone surrogate unit comes back as the same wchar_t
    // value and is not rejected.
    const std::u16string surrogate(1, static_cast<char16_t>(0xD800));
    value = wideTextRecord(surrogate);
    EXPECT_EQ(std::wstring(1, static_cast<wchar_t>(0xD800)), getWString(&value));
}

TEST(GetULong, ByTypeCode)
{
    unsigned long out = 0;
    // Type 3 reads the low 32 bits as signed, so 0xFFFFFFFF is -1 and sign-extends to an unsigned
    // long with all bits set.
    EXPECT_TRUE(readULong(3, 0xFFFFFFFFu, &out));
    EXPECT_EQ(static_cast<unsigned long>(-1L), out);

    // Type 16 (UINT4 in the keyword table) zero-extends, so the same bits give 0xFFFFFFFF.
    EXPECT_TRUE(readULong(16, 0xFFFFFFFFu, &out));
    EXPECT_EQ(0xFFFFFFFFul, out);

    // Type 18 (UINT8) keeps all 64 bits, so the 1 above bit 32 survives where long is 64 bits.
    EXPECT_TRUE(readULong(18, 0x100000005ull, &out));
    EXPECT_EQ(static_cast<unsigned long>(0x100000005ull), out);

    // Presetting 42 shows that a refused type (11 is BOOL) returns false and leaves the output
    // untouched.
    out = 42;
    EXPECT_FALSE(readULong(11, 1, &out));
    EXPECT_FALSE(readULong(19, 1, &out));
    EXPECT_EQ(42ul, out);
}

TEST(GetInt32, ByTypeCode)
{
    int32_t out = 0;
    // The low 32 bits 0xFFFFFFFE read as a signed value give -2.
    EXPECT_TRUE(readInt32(14, 0xFFFFFFFEu, &out));
    EXPECT_EQ(-2, out);

    double d = -7.9;
    uint64_t raw;
    std::memcpy(&raw, &d, sizeof(raw));
    // A double (type 5) is truncated toward zero, so -7.9 gives -7, not -8.
    EXPECT_TRUE(readInt32(5, raw, &out));
    EXPECT_EQ(-7, out);

    float f = 3.5f;
    uint32_t fraw;
    std::memcpy(&fraw, &f, sizeof(fraw));
    // A float (type 4) is read from the low four bytes only, and 3.5 truncates to 3.
    EXPECT_TRUE(readInt32(4, fraw, &out));
    EXPECT_EQ(3, out);

    // Type 17 (INT8) is accepted by getULong's family elsewhere but refused by getInt32, and the
    // preset 9 survives.
    out = 9;
    EXPECT_FALSE(readInt32(17, 1, &out));
    EXPECT_EQ(9, out);
}

TEST(GetIntegers, DoublesOutsideTheRangeAreDefined)
{
    struct Case
    {
        double number;
        int32_t int32;
        unsigned long ulong;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Worked cases: -0.5 truncates to 0. 4294967301 is 2^32 + 5, so the int32 keeps the low 32
    // bits, 5, while the unsigned long keeps the whole value. 2^63 gives 0 as int32 but exactly
    // 2^63 as unsigned long. Values too large for 64 bits, and NaN, give 0 in both.
    const Case cases[] = {
        {-1.0, -1, static_cast<unsigned long>(-1L)},
        {-0.5, 0, 0ul},
        {4294967301.0, 5, static_cast<unsigned long>(4294967301ull)},
        {9223372036854775808.0, 0, static_cast<unsigned long>(9223372036854775808ull)},
        {1e300, 0, 0ul},
        {-1e300, 0, 0ul},
        {nan, 0, 0ul},
    };
    for (const Case& c : cases) {
        uint64_t raw;
        std::memcpy(&raw, &c.number, sizeof(raw));
        // Both outputs start at 77 so a case expecting 0 proves the helper really wrote.
        int32_t int32 = 77;
        unsigned long ulong = 77;
        EXPECT_TRUE(readInt32(5, raw, &int32));
        EXPECT_TRUE(readULong(5, raw, &ulong));
        EXPECT_EQ(c.int32, int32) << c.number;
        EXPECT_EQ(c.ulong, ulong) << c.number;
    }
    unsigned long ulong = 77;
    // A null record is refused and the output keeps its preset.
    EXPECT_FALSE(getULong(nullptr, &ulong));
    EXPECT_EQ(77ul, ulong);
}

TEST(SetBlob, CopiesBytesOrLeavesTypeZero)
{
    RecordingMemoryManager manager;
    const unsigned char bytes[] = {9, 8, 7};
    _tVariant value = markedRecord();
    // setBlob answers false in all three cases, so only the type field tells the outcome. A copy
    // gives type 23 with the bytes and length; zero length or refused memory leaves type 0.
    EXPECT_FALSE(setBlob(&value, bytes, 3, &manager));
    EXPECT_EQ(23, value.type);
    EXPECT_EQ(3u, value.block.length);
    EXPECT_EQ(0, std::memcmp(bytes, value.block.data, 3));

    value = markedRecord();
    EXPECT_FALSE(setBlob(&value, bytes, 0, &manager));
    EXPECT_EQ(0, value.type);

    manager.refuse = true;
    value = markedRecord();
    EXPECT_FALSE(setBlob(&value, bytes, 3, &manager));
    EXPECT_EQ(0, value.type);
}

TEST(SetVoidAndRef, AnswerWhetherARecordWasGiven)
{
    _tVariant value = markedRecord();
    // Both setters answer true whenever a record is given, and false only for null.
    EXPECT_TRUE(setRef(&value));
    EXPECT_EQ(1, value.type);
    EXPECT_TRUE(setVoid(&value));
    EXPECT_EQ(0, value.type);
    EXPECT_FALSE(setVoid(nullptr));
    EXPECT_FALSE(setRef(nullptr));
}
