/*
 * Checks that a PDescriptorPort with no device opened never touches the process's standard
 * descriptors, and that it keeps the name and values it is given. The StandardStreams fixture
 * swaps each of descriptors 0, 1 and 2 for a pipe in SetUp. A test uses the port inside its own
 * scope, so the destructor has run, then calls inspectAndRestore. That records whether each
 * descriptor is still open, still the same pipe and still unwritten, and then puts the originals
 * back. Only then does expectUntouched check those records, while TearDown restores again for
 * tests that stop early.
 */
#include "PSerialPort/PDescriptorPort.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Puts the write end of a pipe on each of the standard descriptors 0, 1 and 2
// for the length of a test, so that anything written to them can be seen.
class StandardStreams : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Buffered output goes to the real streams before the swap; left in the buffer, it could
        // reach a pipe later and count as written.
        std::fflush(stdout);
        std::fflush(stderr);
        for (int fd = 0; fd < 3; ++fd) {
            int ends[2];
            ASSERT_EQ(pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
            // The original is kept at descriptor 10 or above, clear of the three being replaced,
            // and close-on-exec like the pipe.
            saved[fd] = fcntl(fd, F_DUPFD_CLOEXEC, 10);
            ASSERT_GE(saved[fd], 0);
            ASSERT_EQ(dup2(ends[1], fd), fd);
            ::close(ends[1]);
            reader[fd] = ends[0];
            struct stat info;
            ASSERT_EQ(fstat(fd, &info), 0);
            // The pipe's inode lets a later check tell the same pipe from a descriptor reopened
            // onto something else.
            inode[fd] = info.st_ino;
        }
    }

    // Checks each standard descriptor while it is still redirected: open, the
    // same pipe, nothing written. Then puts the original descriptors back.
    void inspectAndRestore()
    {
        for (int fd = 0; fd < 3; ++fd) {
            struct stat info;
            stillOpen[fd] = fcntl(fd, F_GETFD) != -1;
            samePipe[fd] = fstat(fd, &info) == 0 && info.st_ino == inode[fd];
            char byte;
            // The read end is non-blocking: an empty pipe with its writer open gives -1 with
            // EAGAIN, a written byte gives 1, and a closed writer gives 0.
            const ssize_t got = ::read(reader[fd], &byte, 1);
            nothingWritten[fd] = got == -1 && errno == EAGAIN;
        }
        // This must come after the checks, since restoring closes the readers and puts the
        // original descriptors back.
        restore();
    }

    void TearDown() override
    {
        // restore sets each slot to -1 as it goes, so running it after inspectAndRestore does
        // nothing, and after a failed SetUp it undoes only what was set.
        restore();
    }

    void restore()
    {
        for (int fd = 0; fd < 3; ++fd) {
            if (saved[fd] >= 0) {
                dup2(saved[fd], fd);
                ::close(saved[fd]);
                saved[fd] = -1;
            }
            if (reader[fd] >= 0) {
                ::close(reader[fd]);
                reader[fd] = -1;
            }
        }
    }

    void expectUntouched()
    {
        for (int fd = 0; fd < 3; ++fd) {
            EXPECT_TRUE(stillOpen[fd]) << "descriptor " << fd << " was closed";
            EXPECT_TRUE(samePipe[fd]) << "descriptor " << fd << " was replaced";
            EXPECT_TRUE(nothingWritten[fd]) << "descriptor " << fd << " was written to";
        }
    }

    int saved[3] = {-1, -1, -1};
    int reader[3] = {-1, -1, -1};
    ino_t inode[3] = {0, 0, 0};
    bool stillOpen[3] = {false, false, false};
    bool samePipe[3] = {false, false, false};
    bool nothingWritten[3] = {false, false, false};
};

TEST_F(StandardStreams, PortWithoutDescriptorWritesAndClosesNothing)
{
    {
        PDescriptorPort port;
        // Text, a zero byte, nothing, a write after close and a double close: none of them may
        // reach descriptors 0, 1 or 2.
        port.write("hello");
        port.write(std::string("\0\1", 2));
        port.write("");
        port.close();
        port.write("after close");
        port.close();
    }
    inspectAndRestore();
    expectUntouched();
}

TEST_F(StandardStreams, DestroyingNewPortLeavesStandardDescriptorsOpen)
{
    {
        PDescriptorPort port;
        port.setDeviceName("pts/0");
    }
    inspectAndRestore();
    expectUntouched();
}

TEST(PDescriptorPort, KeepsDeviceNameAndValues)
{
    PDescriptorPort port;
    EXPECT_STREQ(port.deviceName(), "");
    EXPECT_EQ(port.flush(), 0);

    port.setDeviceName("ttyUSB0");
    EXPECT_STREQ(port.deviceName(), "ttyUSB0");
    port.setDeviceName("");
    EXPECT_STREQ(port.deviceName(), "");

    // The extremes of each type are stored; 0xFF and 0x80 must read back as 255 and 128, so values
    // 2 and 4 come back without sign extension.
    port.setValue1(LONG_MIN);
    port.setValue2(0xFF);
    port.setValue3(INT_MIN);
    port.setValue4(0x80);
    port.setValue5(LONG_MAX);
    port.setValue6(-6);
    port.setValue7(INT_MAX);
    port.setValue8(8);
    EXPECT_EQ(port.value1(), LONG_MIN);
    EXPECT_EQ(port.value2(), 255);
    EXPECT_EQ(port.value3(), INT_MIN);
    EXPECT_EQ(port.value4(), 128);
    EXPECT_EQ(port.value5(), LONG_MAX);
    EXPECT_EQ(port.value6(), -6);
    EXPECT_EQ(port.value7(), INT_MAX);
    EXPECT_EQ(port.value8(), 8);
}

} // namespace
