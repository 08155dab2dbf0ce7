/*
 * Tests PerformerDesktop and its free helpers without a serial line: text fitting, command-set
 * creation by number, the display-size choices, the starting settings, range checks on parity and
 * stop bits, and the errors raised for unknown device ids and a missing port. Failures are
 * observed through captureError, which runs the given call and gives back the PError it ended
 * with, checked here by code and message.
 */
#include "Velmora/DSP800.h"
#include "Velmora/Epson.h"
#include "Velmora/Firich.h"
#include "Velmora/PerformerDesktop.h"
#include "Velmora/Size.h"
#include "core/PFailure.h"
#include "core/PString.h"
#include "support/Pty.h"

#include <gtest/gtest.h>

#include <memory>

// Performer behaviour that needs no serial line.

TEST(FitTextToDisplay, SplitsCutsAndKeepsAtMostTheRows)
{
    // fitTextToDisplay splits on newlines, cuts each line to the width and keeps at most height
    // rows, rejoined with newlines; for example "\n\n\n" at 20x2 keeps two empty rows, giving
    // "\n", and width 0 gives two empty rows as well. Width counts characters, so six Cyrillic
    // letters fill six columns.
    struct Case
    {
        const wchar_t* text;
        Size size;
        const wchar_t* expected;
    } cases[] = {
        {L"", Size(20, 2), L""},
        {L"Hello", Size(20, 2), L"Hello"},
        {L"one\ntwo\nthree", Size(20, 2), L"one\ntwo"},
        {L"123456789012345678901234567890", Size(20, 2), L"12345678901234567890"},
        {L"abcdef\nghijkl", Size(4, 2), L"abcd\nghij"},
        {L"A\n", Size(20, 2), L"A\n"},
        {L"\n\n\n", Size(20, 2), L"\n"},
        {L"one\ntwo", Size(20, 1), L"one"},
        {L"one\ntwo", Size(0, 2), L"\n"},
        {L"Привет, мир", Size(6, 2), L"Привет"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PString(c.text).toStdString());
        EXPECT_EQ(std::wstring(c.expected), PerformerDesktop::fitTextToDisplay(c.text, c.size));
    }
}

TEST(FitTextToDisplay, NoRowsIsAFailureWithoutMessage)
{
    // A size with no rows ends in error code 1 with an empty message, instead of returning an
    // empty text.
    const PError error = captureError([] { PerformerDesktop::fitTextToDisplay(L"text", Size()); });
    EXPECT_EQ(1, error.code());
    EXPECT_TRUE(error.message().isEmpty());
}

TEST(CreateCommandSet, MakesTheSetOfItsNumberOrNone)
{
    // Numbers 0, 1 and 2 give Firich, Epson and DSP800 objects, and any other number gives null;
    // the unique_ptr takes ownership of what is returned.
    std::unique_ptr<IProtocolBase> firich(PerformerDesktop::createCommandSet(0));
    std::unique_ptr<IProtocolBase> epson(PerformerDesktop::createCommandSet(1));
    std::unique_ptr<IProtocolBase> dsp800(PerformerDesktop::createCommandSet(2));
    EXPECT_NE(nullptr, dynamic_cast<Firich*>(firich.get()));
    EXPECT_NE(nullptr, dynamic_cast<Epson*>(epson.get()));
    EXPECT_NE(nullptr, dynamic_cast<DSP800*>(dsp800.get()));
    for (int number : {-1, 3, 100}) {
        std::unique_ptr<IProtocolBase> none(PerformerDesktop::createCommandSet(number));
        EXPECT_EQ(nullptr, none.get()) << number;
    }
}

TEST(DisplaySizeOfSetting, MapsTheFourChoices)
{
    // The setting values 0 to 3 follow the order of the DisplaySize choice list, so 1 means 22
    // columns and 2 means 16, not the next size up.
    EXPECT_EQ(Size(20, 2), displaySizeOfSetting(0));
    EXPECT_EQ(Size(22, 2), displaySizeOfSetting(1));
    EXPECT_EQ(Size(16, 2), displaySizeOfSetting(2));
    EXPECT_EQ(Size(26, 2), displaySizeOfSetting(3));
    for (int value : {-1, 4, 100}) {
        const PError error = captureError([&] { displaySizeOfSetting(value); });
        // Values outside 0 to 3 raise code 100 with a fixed message, whatever the number.
        EXPECT_EQ(100, error.code()) << value;
        EXPECT_EQ(PString("Wrong parameter: unknown display size"), error.message()) << value;
    }
}

TEST(PerformerDesktop, StartsWithEpsonCp866AndNoSize)
{
    PerformerDesktop performer;
    // A new performer starts with command set 1 (Epson) and code set 866, but with a 0x0 display
    // size until one is set.
    EXPECT_EQ(1, performer.commandSet());
    EXPECT_EQ(866, performer.codeSet());
    EXPECT_EQ(Size(0, 0), performer.displaySize());
}

TEST(PerformerDesktop, RefusesParityAndStopBitsOutsideTheirCodes)
{
    PerformerDesktop performer;
    // Codes 0 to 2 are accepted for both settings; anything else, negative or above, makes the
    // setter return false.
    for (int value : {0, 1, 2}) {
        EXPECT_TRUE(performer.setParity(value));
        EXPECT_TRUE(performer.setStopBits(value));
    }
    for (int value : {-1, 3, 5}) {
        EXPECT_FALSE(performer.setParity(value));
        EXPECT_FALSE(performer.setStopBits(value));
    }
}

TEST(PerformerDesktop, UnknownIdsAreRefusedAndCloseIgnoresThem)
{
    PerformerDesktop performer;
    const PString id("cdd#1");
    Size size(5, 5);
    const PError shown = captureError([&] { performer.showText(id, PString("text")); });
    const PError cleared = captureError([&] { performer.clear(id); });
    const PError sized = captureError([&] { performer.displaySize(id, &size); });
    for (const PError& error : {shown, cleared, sized}) {
        EXPECT_EQ(1, error.code());
        EXPECT_EQ(PString("Wrong device Id"), error.message());
    }
    // An id that was never opened makes showText, clear and displaySize fail with code 1, and
    // displaySize leaves its target untouched, still 5x5; closeDevice still returns true for that
    // id.
    EXPECT_EQ(Size(5, 5), size);
    EXPECT_TRUE(performer.closeDevice(id));
}

TEST(PerformerDesktop, OpenAndTestFailWithThePortErrorWhenThePortIsMissing)
{
    PerformerDesktop performer;
    // Every other setting is valid, so the only cause of failure left is the missing port.
    performer.setPort(PString(missingPortName()));
    performer.setBaudRate(9600);
    performer.setParity(0);
    performer.setStopBits(0);
    performer.setDisplaySize(Size(20, 2));

    PString id("untouched");
    const PError opened = captureError([&] { performer.openDevice(&id); });
    // Opening fails with code 200 and a message naming the port, and the id argument keeps its old
    // value.
    EXPECT_EQ(200, opened.code());
    EXPECT_TRUE(opened.message().contains(PString(missingPortName()))) << opened.message().toStdString();
    EXPECT_EQ(PString("untouched"), id);

    const PError tested = captureError([&] { performer.testDevice(nullptr); });
    // testDevice with a null argument fails with the same code as opening.
    EXPECT_EQ(200, tested.code());
}
