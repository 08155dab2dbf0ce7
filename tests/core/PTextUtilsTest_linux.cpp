/*
 * Tests the text helpers on Linux. escapeBytes writes each run of bytes that are not graphic ASCII
 * as one parenthesised group of three-digit decimal values, and escapeText does the same to the
 * UTF-8 bytes of a wide text. unescapeText and unescapeTextTo read such groups back, and
 * unescapeText gives an empty text for any malformed input. The rest checks graphicOnly,
 * currentTimeText, which formats the local time with a strftime pattern, the three sleep functions
 * and ASCII-only lowering.
 */
#include "core/PTextUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cwchar>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

namespace {

struct BytesCase
{
    std::string bytes;
    std::string escaped;
};

TEST(EscapeBytes, EscapesRunsOfNonGraphicBytes)
{
    // A blank is not graphic, so it is escaped too. Adjacent non-graphic bytes share one group, as
    // \r\n gives (013010), and 127 and every byte above it are escaped.
    const std::vector<BytesCase> cases = {
        {"", ""},
        {"A B", "A(032)B"},
        {"\n", "(010)"},
        {"\nA", "(010)A"},
        {"\r\n", "(013010)"},
        {std::string("\x00\x01\x41\x7F", 4), "(000001)A(127)"},
        {"\x80", "(128)"},
        {"\xFF", "(255)"},
        {"!az~", "!az~"},
        {" a  b ", "(032)a(032032)b(032)"},
    };
    for (const BytesCase& c : cases) {
        EXPECT_EQ(escapeBytes(c.bytes), c.escaped) << "input size " << c.bytes.size();
        EXPECT_EQ(escapeBytes(c.bytes.data(), static_cast<int>(c.bytes.size())), c.escaped);
    }
}

TEST(EscapeBytes, CountOfZeroOrLessGivesEmptyText)
{
    EXPECT_EQ(escapeBytes("A B", 0), "");
    EXPECT_EQ(escapeBytes("A B", -1), "");
    EXPECT_EQ(escapeBytes("A B", 1), "A");
}

TEST(EscapeText, EscapesUtf8BytesOfTheText)
{
    // U+00E9 becomes the two UTF-8 bytes 195 and 169, written as one group.
    EXPECT_EQ(escapeText(std::wstring(L"\u00E9")), L"(195169)");
    EXPECT_EQ(escapeText(std::wstring(L"abc!")), L"abc!");
    // A character and the blank after it form one run.
    EXPECT_EQ(escapeText(std::wstring(L"\u00E9 x")), L"(195169032)x");
    // A surrogate value is no character and is dropped.
    EXPECT_EQ(escapeText(std::wstring(1, static_cast<wchar_t>(0xD800))), L"");

    const wchar_t text[] = L"a b";
    EXPECT_EQ(escapeText(text, 3), L"a(032)b");
    EXPECT_EQ(escapeText(text, 2), L"a(032)");
    EXPECT_EQ(escapeText(text, 0), L"");
    EXPECT_EQ(escapeText(text, -5), L"");
}

struct UnescapeCase
{
    std::wstring escaped;
    std::wstring text;
};

TEST(UnescapeText, ParsesGroupsAndRejectsMalformedText)
{
    // Digits come in threes inside a group, and a group may hold several values; an empty group ()
    // adds nothing. A short, long or non-digit number, a stray ) or a ( inside a group makes the
    // whole result empty rather than partial.
    const std::vector<UnescapeCase> cases = {
        {L"", L""},
        {L"(065)(066)", L"AB"},
        {L"A(032)B", L"A B"},
        {L"(065066)", L"AB"},
        {L"plain text", L"plain text"},
        {L"\u00E9 x", L"\u00E9 x"},
        {L"x()y", L"xy"},
        {L"(013010)", L"\r\n"},
        // malformed: incomplete number, non-digit, stray or nested parenthesis
        {L"(65)", L""},
        {L"(0650)", L""},
        {L"(06A)", L""},
        {L"( 65)", L""},
        {L")A", L""},
        {L"A)", L""},
        {L"((065)", L""},
        {L"(065(066))", L""},
        // a text that ends inside a group is malformed
        {L"A(065", L""},
        {L"A(06", L""},
        {L"A(", L""},
    };
    for (const UnescapeCase& c : cases)
        EXPECT_EQ(unescapeText(c.escaped), c.text) << "input: " << std::string(c.escaped.begin(), c.escaped.end());
}

TEST(UnescapeText, NumbersBeyondSingleByteGiveWeof)
{
    const wchar_t weof = static_cast<wchar_t>(WEOF);
    // Values above 255 give WEOF, while 128 goes through btowc, so its result follows the current
    // locale.
    EXPECT_EQ(unescapeText(L"(999)"), std::wstring(1, weof));
    EXPECT_EQ(unescapeText(L"(256)"), std::wstring(1, weof));
    EXPECT_EQ(unescapeText(L"(128)"), std::wstring(1, static_cast<wchar_t>(std::btowc(128))));
}

// The round trip holds only without ( or ) in the text, because escapeBytes leaves those graphic
// characters as they are and unescapeText would then read them as group marks.
TEST(UnescapeText, ReversesEscapeBytesOfAsciiTextWithoutParentheses)
{
    const std::wstring text = L"Line 1\r\n\tTab \x01\x7F [x] end ";
    std::string bytes(text.begin(), text.end());
    const std::string escaped = escapeBytes(bytes);
    EXPECT_EQ(unescapeText(std::wstring(escaped.begin(), escaped.end())), text);
}

class UnescapeTextTo : public ::testing::Test
{
protected:
    static const wchar_t kSentinel = L'#';

    // Every slot starts as the sentinel, so a test can see exactly which slots a call wrote.
    void SetUp() override
    {
        for (wchar_t& c : buffer)
            c = kSentinel;
    }

    // The characters from index `from` on still hold the sentinel.
    bool untouchedFrom(int from) const
    {
        for (int i = from; i < kSize; ++i) {
            if (buffer[i] != kSentinel)
                return false;
        }
        return true;
    }

    static const int kSize = 8;
    wchar_t buffer[kSize];
};

TEST_F(UnescapeTextTo, WritesCharactersWithoutTerminator)
{
    // The result counts the characters written; no terminator follows, so slot 3 keeps the
    // sentinel.
    EXPECT_EQ(unescapeTextTo(buffer, L"A(032)B", kSize), 3);
    EXPECT_EQ(std::wstring(buffer, 3), L"A B");
    EXPECT_TRUE(untouchedFrom(3));
}

TEST_F(UnescapeTextTo, StopsAtCapacity)
{
    EXPECT_EQ(unescapeTextTo(buffer, L"(065066)", 1), 1);
    EXPECT_EQ(buffer[0], L'A');
    EXPECT_TRUE(untouchedFrom(1));

    SetUp();
    EXPECT_EQ(unescapeTextTo(buffer, L"ABCDEFGHIJ", 3), 3);
    EXPECT_EQ(std::wstring(buffer, 3), L"ABC");
    EXPECT_TRUE(untouchedFrom(3));

    // The rest of the text is not read, so a fault behind the capacity is not seen.
    SetUp();
    EXPECT_EQ(unescapeTextTo(buffer, L"AB)", 2), 2);
    EXPECT_EQ(std::wstring(buffer, 2), L"AB");
}

TEST_F(UnescapeTextTo, MalformedTextZeroesOnlyTheCapacity)
{
    // Malformed text zeroes every slot up to the capacity, not only the ones written. Even so, the
    // return is 2, the characters decoded before the bad group.
    EXPECT_EQ(unescapeTextTo(buffer, L"AB(6", 5), 2);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(buffer[i], L'\0') << "index " << i;
    EXPECT_TRUE(untouchedFrom(5));

    SetUp();
    EXPECT_EQ(unescapeTextTo(buffer, L")", 4), 0);
    EXPECT_EQ(std::wstring(buffer, 4), std::wstring(4, L'\0'));
    EXPECT_TRUE(untouchedFrom(4));
}

TEST_F(UnescapeTextTo, EmptyTextOrNoCapacityLeavesBufferUntouched)
{
    // An empty text, a capacity of zero or below, or a null buffer returns 0 and writes nothing.
    EXPECT_EQ(unescapeTextTo(buffer, L"", kSize), 0);
    EXPECT_EQ(unescapeTextTo(buffer, L"AB", 0), 0);
    EXPECT_EQ(unescapeTextTo(buffer, L")", -1), 0);
    EXPECT_EQ(unescapeTextTo(nullptr, L"AB", 4), 0);
    EXPECT_TRUE(untouchedFrom(0));
}

TEST(GraphicOnly, KeepsGraphicAsciiCharacters)
{
    // Only graphic ASCII survives: blanks, tabs, line ends and every character above ASCII are
    // dropped.
    EXPECT_EQ(graphicOnly(std::wstring(L"a b\tc")), L"abc");
    EXPECT_EQ(graphicOnly(std::wstring(L"x\u00E9\u0416\r\n~")), L"x~");
    EXPECT_EQ(graphicOnly(std::wstring()), L"");

    const wchar_t text[] = L"a b\tc";
    EXPECT_EQ(graphicOnly(text, 3), L"ab");
    EXPECT_EQ(graphicOnly(text, 0), L"");
    EXPECT_EQ(graphicOnly(text, -1), L"");
}

TEST(CurrentTimeText, FormatsWithinTheBuffer)
{
    EXPECT_EQ(currentTimeText("plain letters"), "plain letters");
    EXPECT_EQ(currentTimeText(""), "");
    // A result of 255 characters is returned whole. One of 256 or more, here also reached by
    // expanding %c, gives an empty text.
    EXPECT_EQ(currentTimeText(std::string(255, 'x')), std::string(255, 'x'));
    EXPECT_EQ(currentTimeText(std::string(256, 'x')), "");
    EXPECT_EQ(currentTimeText(std::string(200, 'x') + "%c%c%c%c"), "");

    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    ASSERT_NE(localtime_r(&now, &local), nullptr);
    EXPECT_EQ(currentTimeText("%Y"), std::to_string(local.tm_year + 1900));
}

TEST(CurrentTimeText, LeavesTheSharedLocalTimeRecordAlone)
{
    const std::time_t now = std::time(nullptr);
    std::tm* shared = std::localtime(&now);
    ASSERT_NE(shared, nullptr);
    // std::localtime returns a shared record; after its year is changed here, currentTimeText must
    // leave that change in place.
    shared->tm_year = 7777;
    currentTimeText("%Y-%m-%d %H:%M:%S");
    EXPECT_EQ(shared->tm_year, 7777);
}

TEST(CurrentTimeText, ServesSeveralThreadsAtOnce)
{
    const std::string year = currentTimeText("%Y");
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        // Each thread uses its own prefix, so output built in a buffer shared between calls would
        // show another thread's prefix and count as a failure.
        threads.emplace_back([t, &failures, &year] {
            const std::string prefix = "thread " + std::to_string(t) + " ";
            for (int i = 0; i < 2000; ++i) {
                const std::string text = currentTimeText(prefix + "%Y");
                if (text != prefix + year)
                    ++failures[t];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(failures[t], 0) << "thread " << t;
}

typedef void (*SleepFunction)(int);

double elapsedMilliseconds(SleepFunction sleep, int count)
{
    const auto start = std::chrono::steady_clock::now();
    sleep(count);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

TEST(Sleep, ZeroOrNegativeReturnsAtOnce)
{
    // Far below the smallest wrong wait (a negative count taken as a huge
    // one), far above what a loaded machine adds to a call that returns.
    const double returnedAtOnce = 1000.0;
    const SleepFunction sleeps[] = {sleepMilliseconds, sleepMicroseconds, sleepNanoseconds};
    for (SleepFunction sleep : sleeps) {
        EXPECT_LT(elapsedMilliseconds(sleep, 0), returnedAtOnce);
        EXPECT_LT(elapsedMilliseconds(sleep, -1), returnedAtOnce);
        EXPECT_LT(elapsedMilliseconds(sleep, -2000000000), returnedAtOnce);
    }
}

TEST(Sleep, WaitsWholeSecondsAndTheRest)
{
    EXPECT_GE(elapsedMilliseconds(sleepMilliseconds, 30), 30.0);
    EXPECT_GE(elapsedMilliseconds(sleepMicroseconds, 30000), 30.0);
    EXPECT_GE(elapsedMilliseconds(sleepNanoseconds, 30000000), 30.0);

    // 1020 crosses a whole second, so both the seconds part and the remainder must be waited. Only
    // a lower bound is checked, since a sleep may run over.
    EXPECT_GE(elapsedMilliseconds(sleepMilliseconds, 1020), 1020.0);
    EXPECT_GE(elapsedMilliseconds(sleepMicroseconds, 1020000), 1020.0);
    EXPECT_GE(elapsedMilliseconds(sleepNanoseconds, 1020000000), 1020.0);
}

TEST(ToLowerCopy, LowersAsciiLettersOnly)
{
    EXPECT_EQ(toLowerCopy("ABC-Def"), "abc-def");
    // Only ASCII capitals change: the two UTF-8 bytes of a non-ASCII capital are left as they are,
    // while Z becomes z.
    EXPECT_EQ(toLowerCopy("\xC3\x89Z9"), "\xC3\x89z9");
    EXPECT_EQ(toLowerCopyWide(L"ABC-Def"), L"abc-def");
    EXPECT_EQ(toLowerCopy(""), "");
}

} // namespace
