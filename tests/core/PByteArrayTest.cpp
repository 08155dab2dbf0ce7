/*
 * Tests PByteArray: what each constructor holds, sharing of copies until a write, use through
 * PIMemory, and the allocate and release rules of PByteArrayPrivate.
 */
#include "core/PByteArray.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A size-0 block may have a null constData, so it is never handed to the std::string constructor.
std::string bytesOf(const PByteArray& block)
{
    if (block.size() == 0)
        return std::string();
    return std::string(static_cast<const char*>(block.constData()), block.size());
}

TEST(PByteArrayTest, Constructors)
{
    struct Case
    {
        const char* name;
        PByteArray block;
        bool hasBuffer;
        std::string bytes;
    };
    // The middle NUL shows that the data constructor copies by length, not up to a terminator.
    const char source[] = { 'a', 0, 'b' };
    // Text constructors keep the terminating NUL: "ab" gives 3 bytes and "" gives 1. A size of 0
    // still gets a buffer, but data or fill of size 0 gets none.
    const Case cases[] = {
        { "default", PByteArray(), false, "" },
        { "data", PByteArray(source, 3), true, std::string(source, 3) },
        { "data of size 0", PByteArray(source, 0), false, "" },
        { "size", PByteArray(uint32_t(4)), true, std::string(4, '\0') },
        { "size 0", PByteArray(uint32_t(0)), true, "" },
        { "text", PByteArray("ab"), true, std::string("ab\0", 3) },
        { "empty text", PByteArray(""), true, std::string(1, '\0') },
        { "fill", PByteArray(static_cast<unsigned char>(0xAB), 3), true, "\xAB\xAB\xAB" },
        { "fill of size 0", PByteArray(static_cast<unsigned char>(0xAB), 0), false, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.hasBuffer, c.block.constData() != nullptr);
        EXPECT_EQ(c.bytes, bytesOf(c.block));
        // isValid() matches whether the block holds any bytes, not whether it has a buffer.
        EXPECT_EQ(!c.bytes.empty(), c.block.isValid());
        EXPECT_EQ(7, c.block.type());
    }
}

TEST(PByteArrayTest, CopiesShareUntilOneWrites)
{
    PByteArray a("xy");
    PByteArray b(a);
    EXPECT_EQ(a.constData(), b.constData());
    const PByteArray& constB = b;
    // data() through a const reference does not detach, so the pointer is still a's.
    EXPECT_EQ(a.constData(), constB.data());

    // The non-const data() on a shared block copies first, so a keeps "xy".
    static_cast<char*>(b.data())[0] = 'z';
    EXPECT_NE(a.constData(), b.constData());
    EXPECT_EQ(std::string("xy\0", 3), bytesOf(a));
    EXPECT_EQ(std::string("zy\0", 3), bytesOf(b));

    // Unshared: written in place.
    const void* before = b.constData();
    // b is now the sole owner, so data() writes in place and keeps the pointer.
    b.data();
    EXPECT_EQ(before, b.constData());

    PByteArray c;
    // Assignment shares the record just as the copy constructor does.
    c = a;
    EXPECT_EQ(a.constData(), c.constData());
}

TEST(PByteArrayTest, WorksThroughTheMemoryInterface)
{
    PByteArray block(static_cast<unsigned char>(1), 2);
    PIMemory& memory = block;
    EXPECT_EQ(7, memory.type());
    EXPECT_TRUE(memory.isValid());
    EXPECT_EQ(2u, memory.size());
    // The cast picks the const data() overload, which returns the shared pointer without copying.
    EXPECT_EQ(block.constData(), static_cast<const PIMemory&>(memory).data());
}

TEST(PByteArrayTest, PrivateAllocateAndRelease)
{
    PByteArrayPrivate record;
    // release() on a record with no buffer returns false.
    EXPECT_FALSE(record.release());
    ASSERT_TRUE(record.allocate(3));
    record.data[0] = 9;
    // A second allocate is refused and leaves the existing buffer and size alone.
    EXPECT_FALSE(record.allocate(10));
    EXPECT_EQ(3u, record.size);
    EXPECT_EQ(9, record.data[0]);
    // Bytes never written read as zero, so allocate clears the new buffer.
    EXPECT_EQ(0, record.data[2]);

    // Copying a record makes a buffer of its own with the same bytes.
    const PByteArrayPrivate copy(record);
    EXPECT_NE(record.data, copy.data);
    EXPECT_EQ(3u, copy.size);
    EXPECT_EQ(9, copy.data[0]);

    EXPECT_TRUE(record.release());
    EXPECT_EQ(nullptr, record.data);
    EXPECT_EQ(0u, record.size);
}

} // namespace
