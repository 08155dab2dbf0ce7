/*
 * Tests the three command sets through CustomerDisplay by their exact bytes. They first run
 * against RecordingDisplay, which keeps each write apart so the split into writes shows. They then
 * run against a pseudo-terminal line opened by CommandSetOnLine, where the writes arrive joined.
 * makeSet builds each set from its Set value, and setName labels it in traces. Cases cover
 * initialisation, positioning lines with padding and cutting to the width in bytes, and clearing
 * at several widths. They also cover output when the port is closed, never opened, or loses its
 * line.
 */
#include "Velmora/CustomerDisplay.h"
#include "Velmora/DSP800.h"
#include "Velmora/Epson.h"
#include "Velmora/Firich.h"
#include "Velmora/ICustomerDisplay.h"

#include "PSerialPort/PSerialPort.h"
#include "core/PError.h"
#include "core/PString.h"
#include "support/Pty.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The command sets through CustomerDisplay: the exact bytes on the line.

namespace {

enum Set { FirichSet, EpsonSet, DSP800Set };

// Any value other than the first two is named as the third set.
const char* setName(Set set)
{
    switch (set) {
    case FirichSet:
        return "Firich";
    case EpsonSet:
        return "Epson";
    default:
        return "DSP800";
    }
}

// Any value other than the first two builds the third set.
std::unique_ptr<IProtocolBase> makeSet(Set set)
{
    switch (set) {
    case FirichSet:
        return std::unique_ptr<IProtocolBase>(new Firich);
    case EpsonSet:
        return std::unique_ptr<IProtocolBase>(new Epson);
    default:
        return std::unique_ptr<IProtocolBase>(new DSP800);
    }
}

// Builds a byte string from ints, each cut to a char, so control bytes can be written as numbers.
std::string bytes(std::initializer_list<int> values)
{
    std::string result;
    for (int value : values)
        result.push_back(static_cast<char>(value));
    return result;
}

std::string blanks(size_t count)
{
    return std::string(count, ' ');
}

// Shows the bytes as hex, for readable failures.
std::string hex(const std::string& data)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char byte : data) {
        if (!text.empty())
            text += ' ';
        // High nibble, then low nibble: 0x1B gives "1B", and bytes are joined by single spaces.
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}

// Records every write separately.
class RecordingDisplay : public ICustomerDisplay
{
public:
    // The column count is set per test, and rows are fixed at 2.
    explicit RecordingDisplay(uint32_t columns)
        : columns_(columns)
    {
    }
    void write(std::string data) override { writes.push_back(data); }
    uint32_t columns() const override { return columns_; }
    uint32_t rows() const override { return 2; }

    std::vector<std::string> writes;

private:
    uint32_t columns_;
};

const std::string firichLine1 = bytes({0x1B, 0x6C, 0x01, 0x01});
const std::string firichLine2 = bytes({0x1B, 0x6C, 0x01, 0x02});
const std::string epsonLine1 = bytes({0x1F, 0x24, 0x01, 0x01});
const std::string epsonLine2 = bytes({0x1F, 0x24, 0x01, 0x02});
const std::string dspLine1 = bytes({0x04, 0x01, 0x50, 0x31, 0x17});

class CommandSetOnLine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!line.isOpen())
            GTEST_SKIP() << "no serial line on this machine";
        port.setPortName(line.portName());
        port.setBaudRate(9600);
        port.setCharacterSize(8);
        port.setStopBits(0);
        port.setParity(0);
        port.setFlowControl(0);
        // Every test starts with the port open in mode 2 on a fresh line.
        ASSERT_TRUE(port.open(2));
    }

    // Exactly `expected` arrives, and nothing after it.
    void expectReceived(const std::string& expected)
    {
        EXPECT_EQ(hex(expected), hex(line.read(expected.size())));
        // A further short read must then find nothing, so extra bytes fail too.
        EXPECT_EQ("", hex(line.read(1, 100)));
    }

    Pty line;
    PSerialPort port;
};

} // namespace

TEST(CommandSet, EveryCommandAndLineIsOneWrite)
{
    struct Case
    {
        Set set;
        std::vector<std::string> init;
        std::vector<std::string> twoLines;
        std::vector<std::string> clear;
    };
    // Initialisation is three writes; each text line is a position write followed by one padded
    // write; clearing is one write.
    const Case cases[] = {
        {FirichSet,
         {bytes({0x1B, 0x40}), bytes({0x1B, 0x66, 0x52}), bytes({0x1B, 0x63, 0x52})},
         {firichLine1, "AB" + blanks(18), firichLine2, "CD" + blanks(18)},
         {bytes({0x0C})}},
        {EpsonSet,
         {bytes({0x1B, 0x40}), bytes({0x1B, 0x52, 0x40}), bytes({0x1B, 0x74, 0x06})},
         {epsonLine1, "AB" + blanks(18), epsonLine2, "CD" + blanks(18)},
         {bytes({0x0C})}},
        {DSP800Set,
         {bytes({0x04, 0x01, 0x25, 0x17}), bytes({0x04, 0x01, 0x49, 0x0C, 0x17}),
          bytes({0x04, 0x01, 0x50, 0x31, 0x17})},
         {dspLine1, "AB" + blanks(18), bytes({0x04, 0x01, 0x50, 0x45, 0x17}), "CD" + blanks(18)},
         {bytes({0x04, 0x01, 0x43, 0x31, 0x58, 0x17})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(setName(c.set));
        std::unique_ptr<IProtocolBase> set = makeSet(c.set);

        RecordingDisplay initDisplay(20);
        set->init(&initDisplay);
        EXPECT_EQ(c.init, initDisplay.writes);

        RecordingDisplay textDisplay(20);
        // "AB\nCD" at 20 columns: each line is padded with 18 blanks.
        set->showText(&textDisplay, "AB\nCD");
        EXPECT_EQ(c.twoLines, textDisplay.writes);

        RecordingDisplay clearDisplay(20);
        set->clear(&clearDisplay);
        EXPECT_EQ(c.clear, clearDisplay.writes);
    }
}

TEST_F(CommandSetOnLine, InitialisationBytes)
{
    const struct
    {
        Set set;
        std::string bytes;
    } cases[] = {
        {FirichSet, bytes({0x1B, 0x40, 0x1B, 0x66, 0x52, 0x1B, 0x63, 0x52})},
        {EpsonSet, bytes({0x1B, 0x40, 0x1B, 0x52, 0x40, 0x1B, 0x74, 0x06})},
        {DSP800Set, bytes({0x04, 0x01, 0x25, 0x17, 0x04, 0x01, 0x49, 0x0C, 0x17, 0x04, 0x01, 0x50,
                           0x31, 0x17})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(setName(c.set));
        // On the open port, the three initialisation writes arrive as one run of bytes.
        CustomerDisplay display(&port, 20, 2);
        makeSet(c.set)->init(&display);
        expectReceived(c.bytes);
    }
}

// Line layout: positions in turn, each line padded or cut to the width in bytes.
TEST_F(CommandSetOnLine, TextLinesArePositionedAndFittedToTheWidth)
{
    const std::string e9 = "\xC3\xA9"; // one character, two bytes
    const struct
    {
        const char* what;
        Set set;
        int columns;
        std::string text;
        std::string expected;
    } cases[] = {
        {"one short line", EpsonSet, 20, "AB", epsonLine1 + "AB" + blanks(18)},
        {"empty text", EpsonSet, 20, "", epsonLine1 + blanks(20)},
        {"two lines", FirichSet, 20, "AB\nCD",
         firichLine1 + "AB" + blanks(18) + firichLine2 + "CD" + blanks(18)},
        {"long line cut", FirichSet, 16, "0123456789ABCDEFGHIJ", firichLine1 + "0123456789ABCDEF"},
        {"exact width", EpsonSet, 16, "0123456789ABCDEF", epsonLine1 + "0123456789ABCDEF"},
        {"ends with a line feed", EpsonSet, 20, "A\n",
         epsonLine1 + "A" + blanks(19) + epsonLine2 + blanks(20)},
        {"only a line feed", FirichSet, 20, "\n", firichLine1 + blanks(20) + firichLine2 + blanks(20)},
        {"third line back on line 1", EpsonSet, 20, "A\nB\nC",
         epsonLine1 + "A" + blanks(19) + epsonLine2 + "B" + blanks(19) + epsonLine1 + "C"
             + blanks(19)},
        {"width counts bytes", EpsonSet, 16, e9 + e9 + e9, epsonLine1 + e9 + e9 + e9 + blanks(10)},
        {"cut inside a character", EpsonSet, 16, "X" + e9 + e9 + e9 + e9 + e9 + e9 + e9 + e9,
         epsonLine1 + "X" + e9 + e9 + e9 + e9 + e9 + e9 + e9 + "\xC3"},
        {"DSP800 on 16", DSP800Set, 16, "Hi\nThere",
         dspLine1 + "Hi" + blanks(14) + bytes({0x04, 0x01, 0x50, 0x41, 0x17}) + "There" + blanks(11)},
        {"DSP800 on 20", DSP800Set, 20, "Hi\nThere",
         dspLine1 + "Hi" + blanks(18) + bytes({0x04, 0x01, 0x50, 0x45, 0x17}) + "There" + blanks(15)},
        {"DSP800 on 22", DSP800Set, 22, "Hi\nThere",
         dspLine1 + "Hi" + blanks(20) + bytes({0x04, 0x01, 0x50, 0x47, 0x17}) + "There" + blanks(17)},
        {"DSP800 on 26", DSP800Set, 26, "Hi\nThere",
         dspLine1 + "Hi" + blanks(24) + bytes({0x04, 0x01, 0x50, 0x4B, 0x17}) + "There" + blanks(21)},
        // No cells: the lines are empty, line 2 starts where line 1 does.
        {"DSP800 on 0", DSP800Set, 0, "Hi\nThere", dspLine1 + dspLine1},
        {"Firich on 0", FirichSet, 0, "Hi\nThere", firichLine1 + firichLine2},
    };
    // A third line goes back to the line-1 position, as the display has two rows. Width counts
    // bytes: three two-byte characters at 16 columns leave 10 blanks. "X" plus eight two-byte
    // characters, 17 bytes, is cut at 16, keeping only the first byte of the last character. For
    // the third set, the line-2 position byte is 0x31 plus the width: 16 gives 0x41, 20 gives
    // 0x45, 26 gives 0x4B.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CustomerDisplay display(&port, c.columns, 2);
        makeSet(c.set)->showText(&display, c.text);
        expectReceived(c.expected);
    }
}

TEST_F(CommandSetOnLine, ClearBytes)
{
    const struct
    {
        Set set;
        int columns;
        std::string expected;
    } cases[] = {
        {FirichSet, 20, bytes({0x0C})},
        {EpsonSet, 26, bytes({0x0C})},
        {EpsonSet, 0, bytes({0x0C})},
        {DSP800Set, 16, bytes({0x04, 0x01, 0x43, 0x31, 0x50, 0x17})},
        {DSP800Set, 20, bytes({0x04, 0x01, 0x43, 0x31, 0x58, 0x17})},
        {DSP800Set, 22, bytes({0x04, 0x01, 0x43, 0x31, 0x5C, 0x17})},
        {DSP800Set, 26, bytes({0x04, 0x01, 0x43, 0x31, 0x64, 0x17})},
        // No cells to clear: nothing is sent.
        {DSP800Set, 0, std::string()},
    };
    // The first two sets clear with 0x0C at any width. For the third set, the byte before the last
    // is 0x30 plus twice the width: 16 gives 0x50, 20 gives 0x58, 26 gives 0x64.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(setName(c.set)) + " on " + std::to_string(c.columns));
        CustomerDisplay display(&port, c.columns, 2);
        makeSet(c.set)->clear(&display);
        expectReceived(c.expected);
    }
}

TEST(CustomerDisplay, KeepsItsSizeAndDropsBytesWithoutAnOpenPort)
{
    // A display made without a port reports a size of 0 by 0 and drops what it is given without
    // throwing.
    CustomerDisplay unset;
    EXPECT_EQ(0u, unset.columns());
    EXPECT_EQ(0u, unset.rows());
    EXPECT_NO_THROW(unset.write("dropped"));

    PSerialPort neverOpened;
    CustomerDisplay display(&neverOpened, 20, 2);
    EXPECT_EQ(20u, display.columns());
    EXPECT_EQ(2u, display.rows());
    // Output through a display whose port was never opened must not throw, unlike a direct write
    // on that port.
    EXPECT_NO_THROW(Epson().showText(&display, "dropped"));
}

TEST_F(CommandSetOnLine, ClosedPortDropsEverythingSilently)
{
    CustomerDisplay display(&port, 20, 2);
    // A direct write on a closed port fails with "no port", but output through the display raises
    // nothing and puts nothing on the line.
    ASSERT_TRUE(port.close());
    for (Set set : {FirichSet, EpsonSet, DSP800Set}) {
        SCOPED_TRACE(setName(set));
        std::unique_ptr<IProtocolBase> commands = makeSet(set);
        EXPECT_NO_THROW(commands->init(&display));
        EXPECT_NO_THROW(commands->showText(&display, "AB\nCD"));
        EXPECT_NO_THROW(commands->clear(&display));
    }
    EXPECT_EQ("", hex(line.readAll(100)));
}

// The line vanishes between two outputs: the port's write error reaches the
// caller and the rest of the output is not sent.
TEST_F(CommandSetOnLine, VanishedLineGivesThePortsWriteError)
{
    CustomerDisplay display(&port, 20, 2);
    Epson commands;
    commands.init(&display);
    expectReceived(bytes({0x1B, 0x40, 0x1B, 0x52, 0x40, 0x1B, 0x74, 0x06}));
    if (!line.hangUp())
        GTEST_SKIP() << "the line cannot be taken away here";

    try {
        // The failure reaches the caller with the port's code 200 and its message naming the port.
        commands.showText(&display, "AB\nCD");
        FAIL() << "no exception";
    } catch (const PError& error) {
        EXPECT_EQ(200, error.code());
        const std::string expected = "write error:" + line.portName() + "; e=";
        EXPECT_EQ(expected, error.message().toStdString().substr(0, expected.size()));
    }
    // The port stays open after the failed writes; only once it is closed does output become
    // silent again.
    EXPECT_THROW(commands.clear(&display), PError);
    EXPECT_TRUE(port.isOpen());
    EXPECT_TRUE(port.close());
    EXPECT_NO_THROW(commands.clear(&display));
}
