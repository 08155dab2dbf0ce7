/*
 * Tests PSerialPort against a pseudo-terminal line. It covers opening with line settings, the
 * codes and messages of refused and failed opens and writes, and closing and reopening. It also
 * covers the reader that splits incoming bytes into lines, and how the port's I/O thread ends.
 * Failures come back through a PError pointer when one is given and are thrown as PError
 * otherwise, and the tests check both paths. Tests needing a line use SerialPortLine, which skips
 * when no pseudo-terminal can be made, while LineCollector carries lines from the reader's thread
 * to the test thread.
 */
#include "PSerialPort/PSerialPort.h"

#include "core/PError.h"
#include "core/PString.h"
#include "support/ProcessThreads.h"
#include "support/Pty.h"
#include "support/SettledCount.h"
#include "support/SlowReader.h"
#include "support/SystemTexts.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

#ifdef _WIN32
const bool linuxBuild = false;
#else
const bool linuxBuild = true;
#endif

// Open failures name the device: on Linux the path under /dev, elsewhere the port name as given.
std::string deviceOf(const std::string& portName)
{
    return linuxBuild ? "/dev/" + portName : portName;
}

// Every byte from 0 to 255 once, in order, so any translated or dropped byte shows.
std::string allByteValues()
{
    std::string bytes;
    for (int value = 0; value < 256; ++value)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

struct LineSettings
{
    int baudRate;
    char characterSize;
    int stopBits;
    int parity;
    int flowControl;
};

// Applies the settings in this order: name, baud rate, character size, stop bits, parity, flow
// control.
void configure(PSerialPort& port, const std::string& name, const LineSettings& line)
{
    port.setPortName(name);
    port.setBaudRate(line.baudRate);
    port.setCharacterSize(line.characterSize);
    port.setStopBits(line.stopBits);
    port.setParity(line.parity);
    port.setFlowControl(line.flowControl);
}

// The settings most tests open with; every refused-option case changes one field of these.
const LineSettings plainLine = {9600, 8, 0, 0, 0};

// Collects the lines a port's reader delivers, for the test thread to wait on.
class LineCollector
{
public:
    void add(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(line);
        // Wakes a waitFor in the test thread to recount.
        changed_.notify_all();
    }

    // Waits until at least count lines have come or the timeout passes, and returns a copy either
    // way, so a failed check shows what did arrive.
    std::vector<std::string> waitFor(size_t count, int timeoutMs = 20000)
    {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                          [&] { return lines_.size() >= count; });
        return lines_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> lines_;
};

class SerialPortLine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every test in this fixture needs its own working line; without one the test is skipped,
        // not failed.
        if (!line.isOpen())
            GTEST_SKIP() << "no serial line on this machine";
    }

    // Opens `port` on the test line with plain settings.
    bool openPlain(PSerialPort& port, int mode = 2, PError* error = nullptr)
    {
        configure(port, line.portName(), plainLine);
        return port.open(mode, error);
    }

    Pty line;
};

} // namespace

TEST(SerialPort, UnopenedPortAnswersWithoutSideEffects)
{
    PSerialPort port;
    EXPECT_FALSE(port.isOpen());
    // Closing a port that was never opened counts as success.
    EXPECT_TRUE(port.close());
    EXPECT_FALSE(port.isOpen());

    PError error;
    // With an error pointer, the failure comes back as a return of 0 with code 1; without one, it
    // is thrown as PError with the same code and message.
    EXPECT_EQ(0, port.write("abc", &error));
    EXPECT_EQ(1, error.code());
    EXPECT_EQ("Unexpected: no port", error.message().toStdString());
    try {
        port.write("abc");
        FAIL() << "no exception";
    } catch (const PError& thrown) {
        EXPECT_EQ(1, thrown.code());
        EXPECT_EQ("Unexpected: no port", thrown.message().toStdString());
    }
}

TEST(SerialPort, MissingDeviceGives200WithDeviceNameAndSystemText)
{
    // A missing device and an empty name must both give code 200.
    for (const std::string& name : {missingPortName(), std::string()}) {
        SCOPED_TRACE("port name '" + name + "'");
        PSerialPort port;
        configure(port, name, plainLine);
        PError error;
        EXPECT_FALSE(port.open(2, &error));
        EXPECT_EQ(200, error.code());
        const std::string expected =
            "error : port_->open() failed...com_port_name=" + deviceOf(name) + "; e=";
        const std::string message = error.message().toStdString();
        EXPECT_EQ(expected, message.substr(0, expected.size()));
        // Something must follow "e=": the system's text for the failure.
        EXPECT_GT(message.size(), expected.size()) << "no system text";
        EXPECT_FALSE(port.isOpen());

        // The refused port object stays: every later open is "already opened".
        EXPECT_FALSE(port.open(2, &error));
        EXPECT_EQ(201, error.code());
    }
}

TEST(SerialPort, FailedOpenWithoutErrorPointerThrows)
{
    PSerialPort port;
    configure(port, missingPortName(), plainLine);
    try {
        // With no error pointer, the failed open throws instead of returning false.
        port.open(2);
        FAIL() << "no exception";
    } catch (const PError& thrown) {
        EXPECT_EQ(200, thrown.code());
    }
}

TEST(SerialPort, SecondConstructorStoresAllSettings)
{
    Pty line;
    if (!line.isOpen())
        GTEST_SKIP() << "no serial line on this machine";
    // The settings go to the constructor instead of the setters; the port must still open and send
    // bytes unchanged.
    PSerialPort port(line.portName(), 19200, 8, 2, 2, 1);
    PError error;
    ASSERT_TRUE(port.open(2, &error)) << error.message().toStdString();
    EXPECT_EQ(3, port.write("xyz"));
    EXPECT_EQ("xyz", line.read(3));
}

TEST_F(SerialPortLine, OpensWithLineSettingsAndWritesExactBytes)
{
    // Pseudo-terminals refuse some character sizes, so the size stays 8 here.
    // Wine refuses every option set after odd parity on a pseudo-terminal, so
    // odd parity is tried on Linux only.
    const LineSettings settings[] = {
        {9600, 8, 0, 0, 0},
        {19200, 8, 2, 2, 1},
        {115200, 8, 0, 2, 2},
        {4800, 8, 2, 0, 0},
        {57600, 8, 0, 1, 0},
    };
    const std::string bytes = allByteValues();
    for (const LineSettings& setting : settings) {
        SCOPED_TRACE(setting.baudRate);
        if (!linuxBuild && setting.parity == 1)
            continue;
        PSerialPort port;
        configure(port, line.portName(), setting);
        // Starts with a failure already recorded, so a successful open must clear both code and
        // message.
        PError error(200, "earlier failure");
        ASSERT_TRUE(port.open(2, &error)) << error.message().toStdString();
        EXPECT_EQ(0, error.code());
        EXPECT_TRUE(error.message().toStdString().empty());
        EXPECT_TRUE(port.isOpen());

        // All 256 byte values must arrive as written, with none translated, added or dropped.
        EXPECT_EQ(256, port.write(bytes.data(), 256, &error));
        EXPECT_EQ(0, error.code());
        EXPECT_EQ(bytes, line.read(bytes.size()));
        EXPECT_EQ("", line.read(1, 100)) << "bytes beyond the write";
    }
}

TEST_F(SerialPortLine, SecondOpenGives201AndKeepsTheFirstConnection)
{
    PSerialPort port;
    ASSERT_TRUE(openPlain(port));

    PError error;
    EXPECT_FALSE(port.open(2, &error));
    EXPECT_EQ(201, error.code());
    // The second open fails with a fixed message but leaves the first connection working.
    EXPECT_EQ("error : port is already opened...", error.message().toStdString());
    EXPECT_THROW(port.open(2), PError);

    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(5, port.write("hello"));
    EXPECT_EQ("hello", line.read(5));
}

TEST_F(SerialPortLine, RefusedLineOptionGivesUnexpectedErrorAndLeavesPortOpen)
{
    struct Case
    {
        const char* what;
        LineSettings settings;
        bool linuxOnly;
    };
    const Case cases[] = {
        {"character size 0", {9600, 0, 0, 0, 0}, false},
        {"character size 9", {9600, 9, 0, 0, 0}, false},
        {"stop bits 3", {9600, 8, 3, 0, 0}, false},
        {"parity 3", {9600, 8, 0, 3, 0}, false},
        {"flow control 3", {9600, 8, 0, 0, 3}, false},
        {"negative parity", {9600, 8, 0, -1, 0}, false},
        {"speed 14400", {14400, 8, 0, 0, 0}, true},
        {"one and a half stop bits", {9600, 8, 1, 0, 0}, true},
    };
    for (const Case& c : cases) {
        // Speed 14400 and one and a half stop bits are checked on Linux only.
        if (c.linuxOnly && !linuxBuild)
            continue;
        SCOPED_TRACE(c.what);
        PSerialPort port;
        configure(port, line.portName(), c.settings);
        PError error;
        // The device opens but the option is refused: open gives code 1 with a generic message,
        // yet the port reports itself open, so a second open gives 201.
        EXPECT_FALSE(port.open(2, &error));
        EXPECT_EQ(1, error.code());
        EXPECT_EQ("Unexpected error", error.message().toStdString());
        EXPECT_TRUE(port.isOpen());
        EXPECT_FALSE(port.open(2, &error));
        EXPECT_EQ(201, error.code());
    }
}

TEST_F(SerialPortLine, EmptyWriteSendsNothingAndIsNoFailure)
{
    PSerialPort port;
    ASSERT_TRUE(openPlain(port));
    EXPECT_EQ(0, port.write(std::string()));
    // Both the string and the pointer-and-length forms send nothing for empty data and return 0.
    EXPECT_EQ(0, port.write("", 0));

    PError error;
    EXPECT_EQ(0, port.write(std::string(), &error));
    EXPECT_EQ(0, error.code());
    // Code 0 means no failure, but the message still says there was nothing to send.
    EXPECT_EQ("No data to send", error.message().toStdString());
    EXPECT_EQ("", line.read(1, 100));
}

TEST_F(SerialPortLine, CloseEndsTheConnectionAndAllowsNewSettings)
{
    PSerialPort port;
    ASSERT_TRUE(openPlain(port));
    EXPECT_TRUE(port.close());
    EXPECT_FALSE(port.isOpen());
    // A second close also succeeds.
    EXPECT_TRUE(port.close());

    PError error;
    EXPECT_EQ(0, port.write("x", &error));
    EXPECT_EQ(1, error.code());
    EXPECT_EQ("Unexpected: no port", error.message().toStdString());

    // The name and the other settings survive close; only two are changed before reopening.
    port.setBaudRate(38400);
    port.setParity(2);
    ASSERT_TRUE(port.open(2, &error)) << error.message().toStdString();
    EXPECT_EQ(3, port.write("new"));
    EXPECT_EQ("new", line.read(3));
}

TEST_F(SerialPortLine, ReaderSplitsLinesAtTheTerminator)
{
    struct Case
    {
        const char* what;
        char terminator; // 0: the default
        std::vector<std::string> chunks;
        std::vector<std::string> lines;
    };
    // With the default terminator 'D', "ABDC" gives "AB" and holds "C". A following "DxDD" ends
    // the held "C" at its first byte, then gives "x", and an empty line from the last two D's.
    const Case cases[] = {
        {"default terminator keeps the tail", 0, {"ABDC"}, {"AB"}},
        {"held bytes end at a terminator that starts a read", 0, {"ABDC", "DxDD"},
         {"AB", "C", "x", ""}},
        {"line feed terminator", '\n', {"one\ntw", "o\n\n"}, {"one", "two", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own line and port, so no held bytes carry over from one case to the
        // next.
        Pty caseLine;
        ASSERT_TRUE(caseLine.isOpen());
        LineCollector collector;
        PSerialPort port;
        if (c.terminator)
            port.setTerminator(c.terminator);
        port.setReadCallback([&](const std::string& received) { collector.add(received); });
        configure(port, caseLine.portName(), plainLine);
        ASSERT_TRUE(port.open(PSerialPort::ReadLines));

        size_t expectedSoFar = 0;
        for (size_t i = 0; i < c.chunks.size(); ++i) {
            ASSERT_TRUE(caseLine.write(c.chunks[i]));
            // Separate reads: wait until this chunk's lines have come.
            size_t ends = 0;
            for (char byte : c.chunks[i])
                ends += byte == (c.terminator ? c.terminator : 'D');
            expectedSoFar += ends;
            collector.waitFor(expectedSoFar);
        }
        // A short pause lets any extra line arrive, such as a held tail sent out, before the final
        // comparison.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(c.lines, collector.waitFor(c.lines.size()));
        EXPECT_TRUE(port.close());
    }
}

TEST_F(SerialPortLine, OverriddenLineReceivedGetsTheLines)
{
    class Receiver : public PSerialPort
    {
    public:
        // Closing in the derived destructor stops the reader before collector is destroyed, since
        // members are destroyed before the base destructor runs.
        ~Receiver() override { close(); }
        void lineReceived(const std::string& line) override { collector.add(line); }
        LineCollector collector;
    };
    Receiver port;
    ASSERT_TRUE(openPlain(port, PSerialPort::ReadLines));
    ASSERT_TRUE(line.write("helloD"));
    EXPECT_EQ(std::vector<std::string>{"hello"}, port.collector.waitFor(1));
}

// The I/O thread must be gone before a port is closed for good or destroyed,
// also while the reader runs.
TEST_F(SerialPortLine, ReaderStartsAndStopsRepeatedlyWithoutLeftoverThreads)
{
    // The process's thread count, once steady, taken before any port of this test exists.
    const SettledCount threads("threads of this process", processThreadCount);
    const int threadsBefore = threads.steady();
    {
        LineCollector collector;
        PSerialPort port;
        port.setReadCallback([&](const std::string& received) { collector.add(received); });
        configure(port, line.portName(), plainLine);
        for (int round = 0; round < 100; ++round) {
            ASSERT_TRUE(port.open(PSerialPort::ReadLines)) << "round " << round;
            if (round % 10 == 0) {
                ASSERT_TRUE(line.write("pingD"));
                // Every tenth round sends one line, so after round r the total is r/10+1; round 30
                // expects 4.
                ASSERT_EQ(size_t(round / 10 + 1), collector.waitFor(round / 10 + 1).size())
                    << "round " << round;
            }
            ASSERT_TRUE(port.close());
            ASSERT_FALSE(port.isOpen());
        }
    }
    for (int round = 0; round < 100; ++round) {
        PSerialPort port;
        // Odd rounds start the line reader; even ones open with mode 2.
        ASSERT_TRUE(openPlain(port, round % 2 ? PSerialPort::ReadLines : 2));
        // Destroyed while open, reader waiting.
    }
    for (int round = 0; round < 20; ++round) {
        PSerialPort port;
        ASSERT_TRUE(openPlain(port, PSerialPort::ReadLines));
        ASSERT_TRUE(line.write("abD"));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Destroyed while a completion may be on its way.
    }
    // The final comparison runs only when a positive count was obtained.
    if (threadsBefore > 0) {
        EXPECT_TRUE(threads.reaches(threadsBefore));
    }
}

// A receiver may close its own port; the port is still not destroyed before
// the I/O thread has left the receiver.
TEST_F(SerialPortLine, ReceiverThatClosesThePortIsWaitedForOnDestruction)
{
    std::mutex mutex;
    std::condition_variable changed;
    bool closed = false;
    std::atomic<bool> receiverDone(false);
    std::unique_ptr<PSerialPort> port(new PSerialPort);
    // Runs on the I/O thread: it closes its own port, signals the test, then waits 200 ms before
    // marking itself done.
    port->setReadCallback([&](const std::string&) {
        port->close();
        {
            std::lock_guard<std::mutex> lock(mutex);
            closed = true;
        }
        changed.notify_all();
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        receiverDone = true;
    });
    ASSERT_TRUE(openPlain(*port, PSerialPort::ReadLines));
    ASSERT_TRUE(line.write("xD"));
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(20), [&] { return closed; }));
    }
    EXPECT_FALSE(port->isOpen());
    // reset must wait for the receiver to return, so receiverDone is already true here.
    port.reset();
    EXPECT_TRUE(receiverDone);
}

TEST_F(SerialPortLine, VanishedLineGivesWriteError200)
{
    // The same check with and without the line reader running.
    for (int mode : {2, int(PSerialPort::ReadLines)}) {
        SCOPED_TRACE(mode);
        Pty caseLine;
        PSerialPort port;
        configure(port, caseLine.portName(), plainLine);
        ASSERT_TRUE(port.open(mode));
        ASSERT_EQ(2, port.write("ok"));
        ASSERT_EQ("ok", caseLine.read(2));
        // hangUp can fail where the line cannot be taken away, and the test is then skipped.
        if (!caseLine.hangUp())
            GTEST_SKIP() << "the line cannot be taken away here";

        PError error;
        EXPECT_EQ(0, port.write("lost", &error));
        EXPECT_EQ(200, error.code());
        // The message uses the port name as configured, not the /dev path.
        const std::string expected = "write error:" + caseLine.portName() + "; e=";
        const std::string message = error.message().toStdString();
        EXPECT_EQ(expected, message.substr(0, expected.size()));
        EXPECT_GT(message.size(), expected.size()) << "no system text";
        EXPECT_THROW(port.write("lost"), PError);
        // Close still succeeds on a port whose line has gone.
        EXPECT_TRUE(port.close());
    }
}

// A block far larger than the line holds at once, read slowly at the far
// end: the write waits for room as often as it takes and sends every byte.
TEST_F(SerialPortLine, WriteWaitsForRoomAndSendsEveryByteInOrder)
{
    std::string block;
    // A 256 KiB pattern with period 251, a prime, so a repeated, lost or reordered 1024-byte chunk
    // changes the bytes.
    for (size_t i = 0; i < 256 * 1024; ++i)
        block.push_back(static_cast<char>(i % 251));
    PSerialPort port;
    ASSERT_TRUE(openPlain(port));
    SlowReader reader(line, 1024, 1);
    PError error;
    EXPECT_EQ(static_cast<int>(block.size()), port.write(block.data(), static_cast<uint32_t>(block.size()), &error));
    EXPECT_EQ(0, error.code());
    const std::string received = reader.finish(block.size());
    ASSERT_EQ(block.size(), received.size());
    EXPECT_TRUE(received == block) << "the bytes differ from the block";
}

// Nobody reads the far end: once the line's buffers are full, the write gives
// up with 200 instead of waiting for ever. The port stays open and, once the
// line is drained, the next write goes out whole.
TEST_F(SerialPortLine, StalledLineGivesWriteError200AndThePortGoesOn)
{
    const std::string block(1024 * 1024, 'x');
    PSerialPort port;
    ASSERT_TRUE(openPlain(port));
    PError error;
    const int written = port.write(block.data(), static_cast<uint32_t>(block.size()), &error);
    EXPECT_EQ(200, error.code());
    // The system text must be exactly the one for a timeout.
    EXPECT_EQ("write error:" + line.portName() + "; e=" + timeoutText(), error.message().toStdString());
    // Part of the block may have gone out before the write gave up.
    EXPECT_LT(written, static_cast<int>(block.size()));
    EXPECT_TRUE(port.isOpen());

    // What the write counted is what reached the line (all of it has come
    // once the line is quiet for two seconds).
    EXPECT_EQ(static_cast<size_t>(written), line.readAll(2000).size());
    EXPECT_EQ(5, port.write("after", &error));
    EXPECT_EQ(0, error.code());
    EXPECT_EQ("after", line.read(5));
}
