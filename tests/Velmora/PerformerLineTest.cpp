/*
 * Runs PerformerDesktop against the Pty line and compares the bytes that arrive at its far end
 * with those built by displayBytes::output and clear. Each test gets a line and a performer
 * configured for it at 9600 baud, parity and stop-bit code 0, and a 20x2 display, and is skipped
 * when no line can be opened. Device ids are handed out per performer as cdd#N, and showText,
 * clear and displaySize each take such an id. After each operation the received bytes are read
 * back and then checked to be followed by silence.
 */
#include "Velmora/PerformerDesktop.h"
#include "Velmora/Size.h"
#include "core/PFailure.h"
#include "core/PString.h"
#include "layer/PTranslation.h"
#include "support/Pty.h"
#include "tests/Velmora/DisplayBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

// The performer on a serial line: what reaches the display, byte for byte.

namespace {

using namespace displayBytes;

class PerformerOnLine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Skipping in SetUp also skips the test body, so configure never runs against a line that
        // is closed.
        if (!line.isOpen())
            GTEST_SKIP() << "no serial line on this machine";
        configure(performer);
    }

    // Shared by the fixture's performer and by any extra performer a test creates, so they all use
    // the same port and settings.
    void configure(PerformerDesktop& target)
    {
        target.setPort(PString(line.portName()));
        target.setBaudRate(9600);
        target.setParity(0);
        target.setStopBits(0);
        target.setDisplaySize(Size(20, 2));
    }

    // The result of openDevice is ignored here: callers that expect a failure wrap open in
    // captureError, and on failure the returned id is simply empty.
    PString open()
    {
        PString id;
        performer.openDevice(&id);
        return id;
    }

    // Exactly the bytes expected, and nothing after them.
    void expectReceived(const std::string& expected)
    {
        // Reads exactly as many bytes as expected; readAll(100) must then return nothing, so any
        // extra byte the performer sends fails the test.
        EXPECT_EQ(expected, line.read(expected.size()));
        EXPECT_EQ(std::string(), line.readAll(100));
    }

    Pty line;
    PerformerDesktop performer;
};

} // namespace

TEST_F(PerformerOnLine, IdsCountUpAndAreNeverHandedOutTwice)
{
    // Ids start at cdd#1, and closing one does not free its number for the next open.
    EXPECT_EQ(PString("cdd#1"), open());
    EXPECT_TRUE(performer.closeDevice(PString("cdd#1")));
    EXPECT_EQ(PString("cdd#2"), open());

    // Failed opens, at the port or at the command set, use up no number.
    performer.setPort(PString(missingPortName()));
    EXPECT_EQ(200, captureError([&] { open(); }).code());
    performer.setPort(PString(line.portName()));
    performer.setCommandSet(3);
    EXPECT_EQ(1, captureError([&] { open(); }).code());
    performer.setCommandSet(1);

    // Opening with a null id pointer still succeeds and takes cdd#3, which is known only from the
    // count.
    EXPECT_TRUE(performer.openDevice(nullptr));
    EXPECT_TRUE(performer.closeDevice(PString("cdd#2")));
    EXPECT_TRUE(performer.closeDevice(PString("cdd#3")));
    // With cdd#2 and cdd#3 both closed, the next id is still cdd#4, and the closed cdd#2 is now
    // refused with code 1.
    EXPECT_EQ(PString("cdd#4"), open());
    EXPECT_EQ(1, captureError([&] { performer.clear(PString("cdd#2")); }).code());

    // Opening sends nothing.
    EXPECT_EQ(std::string(), line.readAll(100));

    PerformerDesktop other;
    configure(other);
    PString otherId;
    other.openDevice(&otherId);
    // Numbering is kept per performer: a second one starts again at cdd#1, although the first has
    // handed out four ids.
    EXPECT_EQ(PString("cdd#1"), otherId);
}

TEST_F(PerformerOnLine, ShowsTextInEachCommandSetAndDisplaySize)
{
    // Each case opens a fresh device with its own set and width; the expected lines come after
    // fitting, so 30 digits on 22 columns keep the first 22, and "A\n" on Epson 26 sends "A" plus
    // an empty second line padded to 26 blanks.
    struct Case
    {
        int set;
        int columns;
        const wchar_t* text;
        std::vector<std::string> lines;
    } cases[] = {
        {Epson, 20, L"AB", {"AB"}},
        {Epson, 20, L"", {""}},
        {Epson, 16, L"one\ntwo\nthree", {"one", "two"}},
        {Epson, 26, L"A\n", {"A", ""}},
        {Firich, 20, L"Hello\nWorld", {"Hello", "World"}},
        {Firich, 22, L"123456789012345678901234567890", {"1234567890123456789012"}},
        {Firich, 16, L"Total\n12.50", {"Total", "12.50"}},
        {DSP800, 20, L"Hi\nThere", {"Hi", "There"}},
        {DSP800, 22, L"Hi\nThere", {"Hi", "There"}},
        {DSP800, 16, L"Hi\nThere", {"Hi", "There"}},
        {DSP800, 26, L"Hi\nThere", {"Hi", "There"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << ", " << c.columns << " columns, "
                                        << PString(c.text).toStdString());
        performer.setCommandSet(c.set);
        performer.setDisplaySize(Size(c.columns, 2));
        const PString id = open();
        EXPECT_TRUE(performer.showText(id, PString(c.text)));
        expectReceived(output(c.set, c.columns, c.lines));
        performer.closeDevice(id);
    }
}

TEST_F(PerformerOnLine, EncodesWithTheCurrentCodeSet)
{
    // The code set is applied on the next showText of an already open device; 866 and 1251 turn
    // each of the six Cyrillic letters into one byte, 511258 sends "Việt" as "Viet", and code 0
    // encodes nothing, leaving a line of 20 blanks.
    struct Case
    {
        int codeSet;
        const wchar_t* text;
        std::string encoded;
    } cases[] = {
        {866, L"Привет", bytes({0x8F, 0xE0, 0xA8, 0xA2, 0xA5, 0xE2})},
        {1251, L"Привет", bytes({0xCF, 0xF0, 0xE8, 0xE2, 0xE5, 0xF2})},
        {511258, L"Việt Nam", "Viet Nam"},
        {0, L"Hello", ""},
    };
    const PString id = open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.codeSet);
        performer.setCodeSet(c.codeSet);
        EXPECT_TRUE(performer.showText(id, PString(c.text)));
        expectReceived(output(Epson, 20, {c.encoded}));
    }
}

TEST_F(PerformerOnLine, CodeSetWithoutEncoderIsRefusedAndSendsNothing)
{
    const PString id = open();
    // Code sets with no encoder raise code 100 with a message naming the number, and not even the
    // initialisation bytes reach the line.
    for (int codeSet : {42, 1250, -1}) {
        SCOPED_TRACE(codeSet);
        performer.setCodeSet(codeSet);
        const PError error = captureError([&] { performer.showText(id, PString("Hello")); });
        EXPECT_EQ(100, error.code());
        EXPECT_EQ(PString::format("Wrong parameter: unknown code set %d", codeSet), error.message());
        EXPECT_EQ(std::string(), line.readAll(100));
    }
}

TEST_F(PerformerOnLine, LayoutFollowsTheSettingWhileTheDeviceKeepsItsOpenedSize)
{
    const PString id = open();
    // The setting changes after opening; the device keeps the 20x2 it was opened with, which is
    // what displaySize reports.
    performer.setDisplaySize(Size(16, 2));

    Size size;
    EXPECT_TRUE(performer.displaySize(id, &size));
    EXPECT_EQ(Size(20, 2), size);

    // Cut to the 16 columns of the setting, padded to the device's 20.
    EXPECT_TRUE(performer.showText(id, PString("ABCDEFGHIJKLMNOPQRST\nsecond")));
    // The 20 letters are cut to "ABCDEFGHIJKLMNOP", then output pads each line to 20 bytes.
    expectReceived(output(Epson, 20, {"ABCDEFGHIJKLMNOP", "second"}));
}

TEST_F(PerformerOnLine, ClearSendsTheClearCommandOfTheSet)
{
    struct Case
    {
        int set;
        int columns;
    } cases[] = {{Firich, 20}, {Epson, 20}, {DSP800, 20}, {DSP800, 22}, {DSP800, 16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.set << ", " << c.columns << " columns");
        performer.setCommandSet(c.set);
        performer.setDisplaySize(Size(c.columns, 2));
        const PString id = open();
        EXPECT_TRUE(performer.clear(id));
        expectReceived(clear(c.set, c.columns));
        performer.closeDevice(id);
    }
}

TEST_F(PerformerOnLine, WithoutDisplaySizeTextFailsButClearAndSizeWork)
{
    performer.setDisplaySize(Size());
    // Opening succeeds even with a 0x0 size; only showText needs the size.
    const PString id = open();

    const PError error = captureError([&] { performer.showText(id, PString("Hello")); });
    EXPECT_EQ(1, error.code());
    EXPECT_TRUE(error.message().isEmpty());
    EXPECT_EQ(std::string(), line.readAll(100));

    EXPECT_TRUE(performer.clear(id));
    // Epson's clear ignores the width, so it is the same byte at 0 columns as at 20.
    expectReceived(clear(Epson, 0));

    Size size(7, 7);
    EXPECT_TRUE(performer.displaySize(id, &size));
    EXPECT_EQ(Size(0, 0), size);
}

TEST_F(PerformerOnLine, ClosedIdIsUnknownToEveryOperation)
{
    const PString id = open();
    EXPECT_TRUE(performer.closeDevice(id));
    // Closing an id that is already closed still returns true.
    EXPECT_TRUE(performer.closeDevice(id));
    Size size;
    for (const PError& error : {captureError([&] { performer.showText(id, PString("x")); }),
                                captureError([&] { performer.clear(id); }),
                                captureError([&] { performer.displaySize(id, &size); })}) {
        EXPECT_EQ(1, error.code());
        EXPECT_EQ(PString("Wrong device Id"), error.message());
    }
    EXPECT_EQ(std::string(), line.readAll(100));
}

TEST_F(PerformerOnLine, DisplaySizeWithoutTargetFailsInsteadOfWriting)
{
    const PString id = open();
    // A null target is refused with code 1 rather than written through.
    EXPECT_EQ(1, captureError([&] { performer.displaySize(id, nullptr); }).code());
}

TEST_F(PerformerOnLine, OpenFailsUntilParityAndStopBitsAreSet)
{
    PerformerDesktop fresh;
    fresh.setPort(PString(line.portName()));
    fresh.setBaudRate(9600);
    fresh.setDisplaySize(Size(20, 2));
    // A performer whose parity and stop bits were never set fails to open with code 1 and
    // "Unexpected error".
    const PError error = captureError([&] { fresh.openDevice(nullptr); });
    EXPECT_EQ(1, error.code());
    EXPECT_EQ(PString("Unexpected error"), error.message());

    // A refused value leaves the one set before.
    fresh.setParity(0);
    fresh.setStopBits(0);
    EXPECT_FALSE(fresh.setParity(7));
    EXPECT_FALSE(fresh.setStopBits(7));
    PString id;
    EXPECT_TRUE(fresh.openDevice(&id));
    // The failed open above took no number, so the first successful open still gets cdd#1.
    EXPECT_EQ(PString("cdd#1"), id);
}

TEST_F(PerformerOnLine, CommandSetWithoutNumberFailsOpenAndTest)
{
    // No set has number 3: open fails with "Fail to create command set", and testDevice fails with
    // its own message, "No operating protocol".
    performer.setCommandSet(3);
    const PError opened = captureError([&] { open(); });
    EXPECT_EQ(1, opened.code());
    EXPECT_EQ(PString("Fail to create command set"), opened.message());

    const PError tested = captureError([&] { performer.testDevice(nullptr); });
    EXPECT_EQ(1, tested.code());
    EXPECT_EQ(PString("No operating protocol"), tested.message());
    EXPECT_EQ(std::string(), line.readAll(100));
}

TEST_F(PerformerOnLine, TestWithoutDisplaySizeFailsAndSendsNothing)
{
    // Without a display size, testDevice fails with code 1 and an empty message before anything is
    // written.
    performer.setDisplaySize(Size());
    const PError error = captureError([&] { performer.testDevice(nullptr); });
    EXPECT_EQ(1, error.code());
    EXPECT_TRUE(error.message().isEmpty());
    EXPECT_EQ(std::string(), line.readAll(100));
}

TEST_F(PerformerOnLine, TestShowsTheTestLineForThreeSecondsThenClears)
{
    const std::string testLine = "Hello(\"_\")!";
    PError outcome;
    const auto started = std::chrono::steady_clock::now();
    // A thread of its own, so its texts are the test's alone.
    std::thread caller([&] {
        // Adds the test text for the current language to this thread's table, so testDevice has
        // that line to show.
        threadTranslation().addText(PString("VK_CD_SID_TEST_DATA_ID"), currentLanguage(),
                                    PString(testLine));
        outcome = captureError([&] { performer.testDevice(nullptr); });
    });
    // The test line goes out as one Epson text on 20 columns; a second line would show up as extra
    // bytes.
    const std::string shown = output(Epson, 20, {testLine});
    EXPECT_EQ(shown, line.read(shown.size()));
    // One byte is awaited with a 30000 limit, the clear command that follows the pause; elapsed
    // time is taken only once it has arrived.
    const std::string cleared = line.read(1, 30000);
    const auto elapsed = std::chrono::steady_clock::now() - started;
    caller.join();

    EXPECT_EQ(0, outcome.code()) << outcome.message().toStdString();
    EXPECT_EQ(clear(Epson, 20), cleared);
    // The lower bound of 2900 ms leaves slack below three seconds for timer granularity.
    EXPECT_GE(elapsed, std::chrono::milliseconds(2900));
    EXPECT_EQ(std::string(), line.readAll(100));
}

TEST_F(PerformerOnLine, WriteFailureReachesTheCaller)
{
    const PString id = open();
    // hangUp takes the far end of the line away; where that cannot be done, the test is skipped.
    if (!line.hangUp())
        GTEST_SKIP() << "the far end of this line cannot be taken away";
    const PError error = captureError([&] { performer.showText(id, PString("Hello")); });
    // The failed write surfaces as code 200 with a message starting "write error:", instead of
    // showText returning normally.
    EXPECT_EQ(200, error.code());
    EXPECT_EQ(0, error.message().indexOf(PString("write error:"))) << error.message().toStdString();
}
