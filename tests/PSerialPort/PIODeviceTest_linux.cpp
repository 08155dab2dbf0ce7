/*
 * Tests PIODevice's block-level write and read helpers against RecordingDevice, which counts calls
 * to its three raw operations and answers with fixed values. Write of a PByteArray must hand the
 * block's own data and size to the raw write and pass back its answer, and it must skip the call
 * for an empty block. Read and readOther run from one table of member pointers, so each check
 * shows that a helper reaches its own raw operation and not the other one. A last test checks that
 * lastError hands back a value that later setLastError calls do not change.
 */
#include "PSerialPort/PIODevice.h"

#include "core/PByteArray.h"
#include "core/PError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Records the device operations; reads copy `content` into the buffer.
class RecordingDevice : public PIODevice
{
public:
    using PIODevice::write;

    bool open() override { return true; }
    void close() override {}

    int readInto(void* buffer, uint32_t size) override
    {
        ++readCalls;
        return fill(buffer, size);
    }

    int readOtherInto(void* buffer, uint32_t size) override
    {
        ++readOtherCalls;
        return fill(buffer, size);
    }

    int write(const void* data, uint32_t size) override
    {
        ++writeCalls;
        writtenData = data;
        writtenSize = size;
        return writeAnswer;
    }

    std::string content;
    int readAnswer = 0;
    int writeAnswer = 0;
    int readCalls = 0;
    int readOtherCalls = 0;
    int writeCalls = 0;
    const void* writtenData = nullptr;
    uint32_t writtenSize = 0;

private:
    // Copies at most size bytes of content but answers with readAnswer whatever was copied, so a
    // test can give an answer that disagrees with the bytes.
    int fill(void* buffer, uint32_t size)
    {
        const size_t count = std::min<size_t>(size, content.size());
        std::memcpy(buffer, content.data(), count);
        return readAnswer;
    }
};

TEST(PIODevice, WriteOfEmptyBlockDoesNotCallTheDevice)
{
    RecordingDevice device;
    device.writeAnswer = 99;
    EXPECT_EQ(device.write(PByteArray()), 0);
    // A block made with size 0 counts as empty too.
    EXPECT_EQ(device.write(PByteArray(0u)), 0);
    EXPECT_EQ(device.writeCalls, 0);
}

TEST(PIODevice, WritePassesTheBlockAndTheDeviceAnswer)
{
    const PByteArray block("ab");  // two letters and a zero byte
    ASSERT_EQ(block.size(), 3u);
    for (int answer : {3, 1, -1}) {
        RecordingDevice device;
        device.writeAnswer = answer;
        EXPECT_EQ(device.write(block), answer);
        EXPECT_EQ(device.writeCalls, 1);
        // The raw write must get the block's own buffer, not a copy of it.
        EXPECT_EQ(device.writtenData, block.constData());
        EXPECT_EQ(device.writtenSize, 3u);
    }
}

// A pointer to a read helper, so read and readOther share the tests below.
typedef PByteArray (PIODevice::*ReadOperation)(size_t);

struct ReadCase
{
    const char* name;
    ReadOperation read;
    // calls names the counter the operation must raise, and otherCalls the one it must leave at
    // zero.
    int RecordingDevice::*calls;
    int RecordingDevice::*otherCalls;
};

const ReadCase kReads[] = {
    {"read", &PIODevice::read, &RecordingDevice::readCalls, &RecordingDevice::readOtherCalls},
    {"readOther", &PIODevice::readOther, &RecordingDevice::readOtherCalls, &RecordingDevice::readCalls},
};

TEST(PIODevice, ReadOfZeroBytesDoesNotCallTheDevice)
{
    for (const ReadCase& c : kReads) {
        RecordingDevice device;
        const PByteArray block = (device.*c.read)(0);
        EXPECT_EQ(block.size(), 0u) << c.name;
        EXPECT_EQ(device.*c.calls, 0) << c.name;
        EXPECT_EQ(device.*c.otherCalls, 0) << c.name;
    }
}

TEST(PIODevice, ReadReturnsTheWholeZeroFilledBlock)
{
    for (const ReadCase& c : kReads) {
        for (int answer : {2, -1}) {
            RecordingDevice device;
            device.content = "AB";
            device.readAnswer = answer;
            // With content "AB", four bytes asked for and an answer of 2 or -1, the block is still
            // four bytes, "AB" then two zeros, so the helper neither trims to the answer nor fails
            // on -1.
            const PByteArray block = (device.*c.read)(4);
            ASSERT_EQ(block.size(), 4u) << c.name;
            const unsigned char expected[] = {'A', 'B', 0, 0};
            EXPECT_EQ(std::memcmp(block.constData(), expected, 4), 0) << c.name;
            EXPECT_EQ(device.*c.calls, 1) << c.name;
            EXPECT_EQ(device.*c.otherCalls, 0) << c.name;
        }
    }
}

TEST(PIODevice, KeepsTheLastError)
{
    RecordingDevice device;
    EXPECT_EQ(device.lastError().code(), 0);

    // Taken before setLastError and expected to keep code 0 afterwards.
    const PError before = device.lastError();
    device.setLastError(PError(200, "port failed", "here", "", 7));
    EXPECT_EQ(device.lastError().code(), 200);
    EXPECT_EQ(device.lastError().message(), PString("port failed"));
    EXPECT_EQ(before.code(), 0);

    device.setLastError(PError());
    EXPECT_EQ(device.lastError().code(), 0);
}

} // namespace
