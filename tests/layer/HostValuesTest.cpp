/*
 * Tests the helpers that move values between this code and the host's _tVariant records: wide
 * text, byte blocks, raw typed numbers and tagged PVariant values. Texts and blocks are copied
 * into memory asked of a RecordingMemoryManager, whose requests list records each size in bytes,
 * while its refuse flag and strayOnRefusal pointer act out a failing allocation. markedRecord
 * gives a record filled with a byte pattern, 0xAB by default, so each test can see which bytes a
 * writer touched.
 */
#include "TestHost.h"

#include "layer/HostValues.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// memcpy reads the two bytes at any offset without a misaligned access.
uint16_t typeAt(const unsigned char* bytes, size_t offset)
{
    uint16_t type;
    std::memcpy(&type, bytes + offset, sizeof(type));
    return type;
}

} // namespace

TEST(HostRecord, ParameterArrayIsReadAtTheHostOffsets)
{
    _tVariant params[3];
    for (_tVariant& p : params)
        p = markedRecord(0);
    // Only the third record is changed, so the checks prove both the record stride and the field
    // offsets.
    params[2].type = 22;
    params[2].block.length = 7;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(params);
#if defined(_WIN64)
    // On 64-bit Windows a record is 48 bytes, with the type at 44 and the length at 8.
    EXPECT_EQ(22, typeAt(bytes, 2 * 48 + 44));
    EXPECT_EQ(7u, bytes[2 * 48 + 8]);
#elif defined(__LP64__)
    // Other 64-bit targets use 64-byte records, with the type at 60.
    EXPECT_EQ(22, typeAt(bytes, 2 * 64 + 60));
    EXPECT_EQ(7u, bytes[2 * 64 + 8]);
#else
    // On 32-bit targets a record is 52 bytes, with the type at 48 and the length at 4.
    EXPECT_EQ(22, typeAt(bytes, 2 * 52 + 48));
    EXPECT_EQ(7u, bytes[2 * 52 + 4]);
#endif
}

TEST(AllocHostString, CopiesTextWithTerminatorInHostMemory)
{
    RecordingMemoryManager manager;
    int length = -1;
    char16_t* text = allocHostString(&manager, L"ABC", &length);
    ASSERT_NE(nullptr, text);
    ASSERT_EQ(1u, manager.requests.size());
    // 8 bytes is 3 units plus the terminator, at 2 bytes per char16_t; the length excludes the
    // terminator.
    EXPECT_EQ(8u, manager.requests[0]);
    EXPECT_EQ(3, length);
    EXPECT_EQ(std::u16string(u"ABC"), std::u16string(text, 3));
    EXPECT_EQ(0, text[3]);

    char16_t* empty = allocHostString(&manager, L"", &length);
    ASSERT_NE(nullptr, empty);
    // Even empty text asks for 2 bytes, for the terminator alone.
    EXPECT_EQ(2u, manager.requests[1]);
    EXPECT_EQ(0, empty[0]);
    EXPECT_EQ(0, length);
}

TEST(AllocHostString, WithoutManagerOrWhenRefusedGivesNull)
{
    int length = -1;
    EXPECT_EQ(nullptr, allocHostString(nullptr, L"abcd", &length));
    // Without a manager the result is null, but the length is still reported.
    EXPECT_EQ(4, length);

    RecordingMemoryManager manager;
    manager.refuse = true;
    EXPECT_EQ(nullptr, allocHostString(&manager, L"abcd"));
    // (4 + 1) × 2 = 10 bytes asked for.
    EXPECT_EQ(10u, manager.requests.at(0));

    // What a refusing manager stored is not a copy of the text.
    char16_t stray[8] = {};
    manager.strayOnRefusal = stray;
    EXPECT_EQ(nullptr, allocHostString(&manager, L"abcd", &length));
    // A refusing manager's stray buffer stays zeroed, so nothing is written through it.
    EXPECT_EQ(0, stray[0]);
}

TEST(CopyWideToHost, CountZeroCopiesUpToAndWithTheTerminator)
{
    char16_t buffer[8];
    std::memset(buffer, 0x77, sizeof(buffer));
    char16_t* target = buffer;
    // Count 0 copies up to and including the terminator, so "ab" gives 3, and buffer[3] keeps the
    // 0x7777 fill.
    EXPECT_EQ(3u, copyWideToHost(&target, L"ab", 0));
    EXPECT_EQ(u'a', buffer[0]);
    EXPECT_EQ(u'b', buffer[1]);
    EXPECT_EQ(0, buffer[2]);
    EXPECT_EQ(0x7777, buffer[3]);

    // Count 1 copies exactly one unit with no terminator, leaving 'b' in place.
    EXPECT_EQ(1u, copyWideToHost(&target, L"xyz", 1));
    EXPECT_EQ(u'x', buffer[0]);
    EXPECT_EQ(u'b', buffer[1]);
}

TEST(SetWString, WritesTypeLengthAndHostCopy)
{
    RecordingMemoryManager manager;
    _tVariant value = markedRecord();
    setWString(&value, L"Привет", &manager);
    EXPECT_EQ(22, value.type);
    EXPECT_EQ(6u, value.block.length);
    EXPECT_EQ(std::wstring(L"Привет"), getWString(&value));
    // Six Cyrillic letters: 6 units of length, and (6 + 1) × 2 = 14 bytes requested.
    EXPECT_EQ(14u, manager.requests.at(0));
}

TEST(SetWString, EmptyTextLeavesPointerAndNoManagerLeavesRecord)
{
    RecordingMemoryManager manager;
    _tVariant value = markedRecord();
    void* before = value.block.data;
    setWString(&value, L"", &manager);
    EXPECT_EQ(22, value.type);
    EXPECT_EQ(0u, value.block.length);
    // Empty text sets type 22 and length 0 without asking for memory and leaves the old pointer as
    // it was.
    EXPECT_EQ(before, value.block.data);
    EXPECT_TRUE(manager.requests.empty());

    const _tVariant marked = markedRecord();
    value = markedRecord();
    setWString(&value, L"abc", nullptr);
    // Without a manager the record stays byte for byte as marked, and a null record is ignored.
    EXPECT_EQ(0, std::memcmp(&marked, &value, sizeof(value)));
    setWString(nullptr, L"abc", &manager);
}

TEST(SetWString, LengthNeverExceedsTheCopyOfATextWithAZeroUnit)
{
    RecordingMemoryManager manager;
    _tVariant value = markedRecord();
    setWString(&value, std::wstring(L"ab\0cd", 5), &manager);
    EXPECT_EQ(6u, manager.requests.at(0));
    // The copy stops at the zero unit at index 2: (2 + 1) × 2 = 6 bytes, and a length of 2.
    EXPECT_EQ(2u, value.block.length);
}

TEST(GetWString, ReadsOnlyWideTextRecords)
{
    const std::u16string units = u"x\u0416y";
    _tVariant value = wideTextRecord(units);
    EXPECT_EQ(std::wstring(L"x\u0416y"), getWString(&value));

    // The record's length, not a terminator, limits how many units are read.
    value.block.length = 2;
    EXPECT_EQ(std::wstring(L"x\u0416"), getWString(&value));

    value.block.length = 0;
    EXPECT_EQ(std::wstring(), getWString(&value));

    value = wideTextRecord(units);
    // Type 8, which toHostVariant writes for narrow text, is not read as wide text.
    value.type = 8;
    EXPECT_EQ(std::wstring(), getWString(&value));
    EXPECT_EQ(std::wstring(), getWString(nullptr));

    value = wideTextRecord(units);
    value.block.data = nullptr;
    EXPECT_EQ(std::wstring(), getWString(&value));
}

TEST(GetBlob, CopiesBytesOfByteBlockRecords)
{
    unsigned char bytes[] = {1, 2, 0, 4};
    _tVariant value = markedRecord(0);
    value.type = 23;
    value.block.data = bytes;
    value.block.length = 4;
    PByteArray block = getBlob(&value);
    ASSERT_EQ(4u, block.size());
    EXPECT_EQ(0, std::memcmp(bytes, block.constData(), 4));
    // The block owns a copy of the bytes rather than pointing at them.
    EXPECT_NE(static_cast<const void*>(bytes), block.constData());

    value.type = 8;
    EXPECT_EQ(0u, getBlob(&value).size());
}

TEST(SetTypedValue, WritesTypeAndEightRawBytesOnly)
{
    _tVariant value = markedRecord();
    EXPECT_FALSE(setTypedValue(&value, 0x0102030405060708ull, 21));
    EXPECT_EQ(21, value.type);
    EXPECT_EQ(0x0102030405060708ll, value.int64Value);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&value);
    // Byte 8 keeps the mark, so only the 8 value bytes and the type are written.
    EXPECT_EQ(0xAB, bytes[8]);

    value = markedRecord();
    EXPECT_FALSE(setBool(&value, true));
    EXPECT_EQ(11, value.type);
    // setBool writes a single byte and type 11.
    EXPECT_EQ(1, bytes[0]);
    EXPECT_EQ(0xAB, bytes[1]);
    setBool(nullptr, true);
    setTypedValue(nullptr, 1, 3);
}

TEST(ToHostVariant, NumbersByTaggedType)
{
    struct Case
    {
        PVariant source;
        unsigned short hostType;
        size_t width;
        uint64_t bits;
    };
    // Each integer goes by its width: 1 byte to type 13, 2 to type 2, 4 to type 3, 8 to type 17.
    // For example, signed char -2 gives bits 0xFE, and 7L maps to 4 bytes.
    const Case cases[] = {
        {PVariant(static_cast<signed char>(-2)), 13, 1, 0xFE},
        {PVariant(static_cast<unsigned char>(200)), 13, 1, 200},
        {PVariant(static_cast<short>(-2)), 2, 2, 0xFFFE},
        {PVariant(static_cast<unsigned short>(0x1234)), 2, 2, 0x1234},
        {PVariant(-5), 3, 4, 0xFFFFFFFB},
        {PVariant(7L), 3, 4, 7},
        {PVariant(0x89ABCDEFu), 3, 4, 0x89ABCDEF},
        {PVariant(-3LL), 17, 8, 0xFFFFFFFFFFFFFFFDull},
        {PVariant(0x1122334455667788ull), 17, 8, 0x1122334455667788ull},
    };
    for (const Case& c : cases) {
        _tVariant value = markedRecord();
        EXPECT_FALSE(toHostVariant(&value, c.source, nullptr));
        EXPECT_EQ(c.hostType, value.type) << "tagged " << c.source.type();
        uint64_t bits = 0;
        std::memcpy(&bits, &value, c.width);
        EXPECT_EQ(c.bits, bits) << "tagged " << c.source.type();
        // The bytes past the value's width must keep the mark.
        if (c.width < 8) {
            EXPECT_EQ(0xAB, reinterpret_cast<const unsigned char*>(&value)[c.width]);
        }
    }

    _tVariant value = markedRecord();
    toHostVariant(&value, PVariant(3.75f), nullptr);
    EXPECT_EQ(4, value.type);
    EXPECT_EQ(3.75f, value.floatValue);
    toHostVariant(&value, PVariant(2.5), nullptr);
    EXPECT_EQ(5, value.type);
    EXPECT_EQ(2.5, value.doubleValue);
}

TEST(ToHostVariant, TextsAndBlocksNeedAManager)
{
    RecordingMemoryManager manager;
    _tVariant value = markedRecord();
    toHostVariant(&value, PVariant(std::string("abc")), &manager);
    EXPECT_EQ(8, value.type);
    EXPECT_EQ(3u, value.block.length);
    // Narrow text asks for its 3 bytes plus a terminator.
    EXPECT_EQ(4u, manager.requests.at(0));
    EXPECT_STREQ("abc", static_cast<const char*>(value.block.data));

    value = markedRecord();
    toHostVariant(&value, PVariant(std::wstring(L"\u0416z")), &manager);
    EXPECT_EQ(22, value.type);
    EXPECT_EQ(std::wstring(L"\u0416z"), getWString(&value));

    value = markedRecord();
    toHostVariant(&value, PVariant(std::string("abc")), nullptr);
    // Narrow text without a manager leaves only type 0.
    EXPECT_EQ(0, value.type);
}

// Whatever a refusing manager did with the pointer, no writer leaves a
// record claiming bytes: it is cleared to type 0, no pointer, length 0.
TEST(RefusedHostMemory, EveryWriterLeavesTheRecordCleared)
{
    struct Writer
    {
        const char* what;
        std::function<void(_tVariant*, IMemoryManager*)> write;
    };
    // No tagged value of type 2048 can be made, so toHostVariant's byte
    // block is not among them.
    const Writer writers[] = {
        {"setWString", [](_tVariant* v, IMemoryManager* m) { setWString(v, L"abc", m); }},
        {"narrow text",
         [](_tVariant* v, IMemoryManager* m) { toHostVariant(v, PVariant(std::string("abcd")), m); }},
        {"wide text",
         [](_tVariant* v, IMemoryManager* m) { toHostVariant(v, PVariant(std::wstring(L"\u0416z")), m); }},
#ifndef _WIN32
        {"setBlob", [](_tVariant* v, IMemoryManager* m) { setBlob(v, "abc", 3, m); }},
#endif
    };
    char stray[16] = {};
    // Each writer runs twice, once with a refusing manager that stores null and once with one that
    // stores the stray buffer.
    for (void* strayPointer : {static_cast<void*>(nullptr), static_cast<void*>(stray)}) {
        for (const Writer& writer : writers) {
            SCOPED_TRACE(std::string(writer.what) + (strayPointer ? ", stray pointer" : ", no pointer"));
            RecordingMemoryManager manager;
            manager.refuse = true;
            manager.strayOnRefusal = strayPointer;
            _tVariant value = markedRecord();
            writer.write(&value, &manager);
            // Exactly one request is made, and it is not retried.
            EXPECT_EQ(1u, manager.requests.size());
            EXPECT_EQ(0, value.type);
            EXPECT_EQ(nullptr, value.block.data);
            EXPECT_EQ(0u, value.block.length);
        }
    }
    EXPECT_EQ(0, stray[0]);
}

TEST(ToHostVariant, UnconvertibleCodesLeaveTypeZero)
{
    RecordingMemoryManager manager;
    const unsigned char bytes[] = {1, 2, 3};
    _tVariant value = markedRecord();
    // A byte PVariant carries tagged type 2049, which gets no conversion: type 0 and no memory
    // requested.
    toHostVariant(&value, PVariant(bytes, 3), &manager);
    EXPECT_EQ(2049, PVariant(bytes, 3).type());
    EXPECT_EQ(0, value.type);
    EXPECT_TRUE(manager.requests.empty());

    value = markedRecord();
    // An empty PVariant also gives type 0, and a null record is ignored.
    toHostVariant(&value, PVariant(), &manager);
    EXPECT_EQ(0, value.type);
    toHostVariant(nullptr, PVariant(1), &manager);
}
