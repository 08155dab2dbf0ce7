/*
 * Tests PString, a text of wchar_t units that copies share until one of them is changed through a
 * non-const member. It also tests the UTF-8 conversions fromUtf8 and toUtf8, which drop invalid
 * input rather than fail. Further tests cover printf-style format, search, ordering, equality and
 * hashing for unordered_map. They also cover the host-string conversions, whose result depends on
 * whether wchar_t holds UTF-16 or UTF-32 units. Buffer addresses read through const iterators show
 * whether two texts still share storage.
 */
#include "core/PString.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <unordered_map>

namespace {

// A two-byte wchar_t holds UTF-16 units and a four-byte one holds whole code points; tests choose
// their expectations by this flag.
const bool wideIsUtf16 = sizeof(wchar_t) == 2;

// Takes the address through the const begin(), so reading it never unshares; it is used only on
// non-empty texts.
const wchar_t* bufferOf(const PString& text)
{
    return &*text.begin();
}

TEST(PStringTest, CopiesShareUntilOneChanges)
{
    PString original(L"abc");
    PString copy(original);
    EXPECT_EQ(bufferOf(original), bufferOf(copy));

    // Appending to the copy gives it its own buffer, and the original keeps the old one.
    copy.append(PString(L"d"));
    EXPECT_EQ(L"abc", original.toStdWString());
    EXPECT_EQ(L"abcd", copy.toStdWString());
    EXPECT_NE(bufferOf(original), bufferOf(copy));

    PString assigned;
    assigned = original;
    EXPECT_EQ(bufferOf(original), bufferOf(assigned));
    // Non-const at() unshares before handing out the reference, so original stays abc.
    assigned.at(0) = L'x';
    EXPECT_EQ(L"abc", original.toStdWString());
    EXPECT_EQ(L"xbc", assigned.toStdWString());
}

TEST(PStringTest, UnsharedTextChangesInPlace)
{
    PString text(L"abc");
    const wchar_t* before = bufferOf(text);
    text.at(1) = L'X';
    text[2] = L'Y';
    *text.rbegin() = L'Z';
    // With no other holder, writes through at(), [] and rbegin() keep the same buffer; rbegin()
    // names index 2, so Z replaces the Y.
    EXPECT_EQ(before, bufferOf(text));
    EXPECT_EQ(L"aXZ", text.toStdWString());
}

TEST(PStringTest, ConstReadersDoNotUnshare)
{
    const PString original(L"abc");
    const PString copy(original);
    EXPECT_EQ(L'b', copy.at(1));
    EXPECT_EQ(L'c', copy[2]);
    EXPECT_EQ(L'c', *copy.rbegin());
    // The const at(), [] and rbegin() read without unsharing, so the copy still points at the
    // original's buffer.
    EXPECT_EQ(bufferOf(original), bufferOf(copy));
}

TEST(PStringTest, Constructors)
{
    struct Case
    {
        const char* name;
        PString text;
        std::wstring expected;
    };
    const char* nullBytes = nullptr;
    const wchar_t* nullUnits = nullptr;
    // Each case is checked for content and length; the forms that take a length keep embedded
    // zeros, and null pointers give an empty text.
    const Case cases[] = {
        { "default", PString(), L"" },
        { "utf8 to terminator", PString("abc"), L"abc" },
        { "utf8 with length", PString("abcdef", 3), L"abc" },
        { "utf8 length keeps zero byte", PString("a\0b", 3), std::wstring(L"a\0b", 3) },
        { "utf8 Cyrillic", PString("\xD0\x96\xD0\xB6"), L"\x0416\x0436" },
        { "std::string", PString(std::string("xyz")), L"xyz" },
        { "wide to terminator", PString(L"abc"), L"abc" },
        { "wide with length", PString(L"abcdef", 3), L"abc" },
        { "std::wstring", PString(std::wstring(L"\x0416")), L"\x0416" },
        { "repeated byte", PString(' ', 3), L"   " },
        { "repeated zero times", PString('x', 0), L"" },
        { "null bytes", PString(nullBytes), L"" },
        { "null units", PString(nullUnits), L"" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, c.text.toStdWString());
        EXPECT_EQ(c.expected.size(), c.text.length());
    }
    // A negative repeat count throws length_error.
    EXPECT_THROW(PString('x', -1), std::length_error);
}

TEST(PStringTest, Utf8DecodingSkipsInvalidInput)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::wstring expected;
    };
    // A byte that does not start a valid sequence is dropped and decoding resumes at the next
    // byte. In the lead-byte case, E2 is cut short and dropped, while the following D0 96 still
    // decodes to U+0416. Overlong forms and encoded surrogates are dropped whole.
    const Case cases[] = {
        { "stray byte in the middle", "ab\xFF" "cd", L"abcd" },
        { "lone continuation byte", "a\x80" "b", L"ab" },
        { "sequence cut by the end", "ab\xE2\x82", L"ab" },
        { "sequence cut by an ASCII byte", "a\xD0" "b", L"ab" },
        { "sequence cut by a lead byte", "a\xE2\xD0\x96", L"a\x0416" },
        { "encoded surrogate", "a\xED\xA0\x80" "b", L"ab" },
        { "overlong slash", "a\xC0\xAF" "b", L"ab" },
        { "nothing valid", "\xFF\xFE", L"" },
        { "valid two-byte character kept", "x\xD0\x96y", L"x\x0416y" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, fromUtf8(c.bytes));
        EXPECT_EQ(c.expected, PString(c.bytes).toStdWString());
    }
}

TEST(PStringTest, Utf8EncodingSkipsSurrogates)
{
    // An unpaired surrogate in UTF-16, a surrogate value in UTF-32: dropped either way.
    const std::wstring lone = { L'a', static_cast<wchar_t>(0xD800), L'b' };
    EXPECT_EQ("ab", toUtf8(lone));
    EXPECT_EQ("ab", PString(lone).toStdString());
    const std::wstring lowOnly = { static_cast<wchar_t>(0xDC00), L'c' };
    EXPECT_EQ("c", toUtf8(lowOnly));
    const std::wstring highAtEnd = { L'c', static_cast<wchar_t>(0xDBFF) };
    EXPECT_EQ("c", toUtf8(highAtEnd));
    const std::wstring outOfRange = { L'd', static_cast<wchar_t>(-1), L'e' };
    // Cast to wchar_t, -1 is the unit 0xFFFF under UTF-16, a valid character written as three
    // bytes. As a four-byte unit it lies beyond Unicode and is dropped.
    EXPECT_EQ(wideIsUtf16 ? "d\xEF\xBF\xBF" "e" : "de", toUtf8(outOfRange));
}

TEST(PStringTest, CharacterAboveBmpRoundTrips)
{
    const std::string grinning = "\xF0\x9F\x98\x80";
    const PString text(grinning);
    // U+1F600 takes a surrogate pair of two units in UTF-16 and one unit otherwise; either way it
    // converts back to the same four bytes.
    EXPECT_EQ(wideIsUtf16 ? 2u : 1u, text.length());
    if (wideIsUtf16) {
        EXPECT_EQ(0xD83D, static_cast<int>(text[0]));
        EXPECT_EQ(0xDE00, static_cast<int>(text[1]));
    } else {
        EXPECT_EQ(0x1F600, static_cast<int>(text[0]));
    }
    EXPECT_EQ(grinning, text.toStdString());
}

TEST(PStringTest, FormatKeepsTheWholeText)
{
    EXPECT_EQ(L"cdd#1", PString::format("cdd#%d", 1).toStdWString());
    EXPECT_EQ(L"cdd#12", PString::format("cdd#%d", 12).toStdWString());
    EXPECT_EQ(L"[-5]", PString::format("[%d]", -5).toStdWString());
    EXPECT_EQ(L"device \x0416 no opened", PString::format("device %s no opened", "\xD0\x96").toStdWString());
    EXPECT_EQ(L"", PString::format("%s", "").toStdWString());
    EXPECT_EQ(L"", PString::format(nullptr).toStdWString());

    const std::string longText(1000, 'q');
    const PString formatted = PString::format("%s!", longText.c_str());
    // This is 1000 q followed by the final !, so format returns all 1001 units and not a cut
    // prefix.
    EXPECT_EQ(1001u, formatted.length());
    EXPECT_EQ(L'!', formatted.at(1000));
}

TEST(PStringTest, IndexOfAndContains)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* what;
        int from;
        int expected;
    };
    // indexOf is case-sensitive and starts at from: in abcabc, bc searched from 2 skips the match
    // at 1 and finds 4. A negative start gives -1, and an empty needle is found at from as long as
    // from is at most the length.
    const Case cases[] = {
        { L"abcabc", L"bc", 0, 1 },
        { L"abcabc", L"bc", 2, 4 },
        { L"abcabc", L"bc", 5, -1 },
        { L"abc", L"x", 0, -1 },
        { L"abc", L"B", 0, -1 },
        { L"abc", L"a", -1, -1 },
        { L"abc", L"", 0, 0 },
        { L"abc", L"", 3, 3 },
        { L"abc", L"", 4, -1 },
        { L"", L"", 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "'" << toUtf8(c.text) << "' '" << toUtf8(c.what) << "' from " << c.from);
        EXPECT_EQ(c.expected, PString(c.text).indexOf(PString(c.what), c.from));
    }
    EXPECT_TRUE(PString(L"abc").contains(PString()));
    EXPECT_TRUE(PString(L"abc").contains(PString(L"c")));
    EXPECT_FALSE(PString(L"abc").contains(PString(L"C")));
}

TEST(PStringTest, Ordering)
{
    struct Case
    {
        std::wstring less;
        std::wstring greater;
    };
    // Comparison goes unit by unit with a shorter prefix first, so A, with the lower code, sorts
    // before a, and z sorts before U+0416.
    const Case cases[] = {
        { L"A", L"a" },
        { L"ab", L"abc" },
        { L"", L"a" },
        { L"z", L"\x0416" },
        // Units compare as unsigned values.
        { L"a", std::wstring(1, static_cast<wchar_t>(-1)) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.less) + " < " + toUtf8(c.greater));
        EXPECT_TRUE(PString(c.less) < PString(c.greater));
        EXPECT_FALSE(PString(c.greater) < PString(c.less));
    }
    EXPECT_FALSE(PString(L"ab") < PString(L"ab"));
}

TEST(PStringTest, EqualityConcatenationAndHash)
{
    const PString a(L"ab");
    EXPECT_TRUE(a == PString("ab"));
    EXPECT_FALSE(a == PString("aB"));
    EXPECT_TRUE(a != PString("aB"));
    EXPECT_EQ(a.hash(), PString("ab").hash());
    // std::hash<PString> must give the same value as hash(), which the unordered_map below relies
    // on.
    EXPECT_EQ(std::hash<PString>()(a), a.hash());

    EXPECT_EQ(L"abcd", (a + PString(L"cd")).toStdWString());
    EXPECT_EQ(L"ab", a.toStdWString());

    PString twice(L"xy");
    twice.append(twice);
    EXPECT_EQ(L"xyxy", twice.toStdWString());

    std::unordered_map<PString, int> map;
    map[PString("key")] = 1;
    EXPECT_EQ(1u, map.count(PString(L"key")));
    EXPECT_EQ(0u, map.count(PString(L"Key")));
}

TEST(PStringTest, AtOutsideTheTextThrows)
{
    PString text(L"abc");
    const PString& constText = text;
    // Index 3 is one past the end of abc; the non-const and the const at() both throw
    // out_of_range, as does -1.
    EXPECT_THROW(text.at(3), std::out_of_range);
    EXPECT_THROW(text.at(-1), std::out_of_range);
    EXPECT_THROW(constText.at(3), std::out_of_range);
}

TEST(PStringTest, HostTextPerTarget)
{
    const PString grinning("\xF0\x9F\x98\x80");
    const std::u16string host = toHostString(grinning.toStdWString());
#ifdef _WIN32
    EXPECT_EQ(std::u16string({ 0xD83D, 0xDE00 }), host);
    EXPECT_EQ(grinning.toStdWString(), fromHostString(host));
#else
    // Off Windows, U+1F600 becomes the single host unit 0xF600, its low 16 bits.
    EXPECT_EQ(std::u16string(1, static_cast<char16_t>(0xF600)), host);
    // A pair coming in stays two surrogate values, which UTF-8 output skips.
    const std::u16string pair = { 0xD83D, 0xDE00 };
    const std::wstring wide = fromHostString(pair);
    ASSERT_EQ(2u, wide.size());
    EXPECT_EQ(0xD83D, static_cast<int>(wide[0]));
    EXPECT_EQ(0xDE00, static_cast<int>(wide[1]));
    EXPECT_EQ("", toUtf8(wide));
#endif
    EXPECT_EQ(u"a\x0416", toHostString(L"a\x0416"));
    EXPECT_EQ(u"", toHostString(L""));
}

TEST(PStringTest, FromHostStringLength)
{
    const char16_t units[] = { u'a', u'b', 0, u'c', 0 };
    // A length of 0 reads up to the first zero unit, a positive length takes that many units with
    // zeros included, and a negative one throws.
    EXPECT_EQ(L"ab", fromHostString(units, 0));
    EXPECT_EQ(std::wstring(L"ab\0", 3), fromHostString(units, 3));
    EXPECT_EQ(std::wstring(L"ab\0c", 4), fromHostString(units, 4));
    EXPECT_EQ(L"\x0416", fromHostString(u"\x0416"));
    EXPECT_EQ(L"", fromHostString(nullptr, 0));
    EXPECT_THROW(fromHostString(units, -1), std::length_error);
}

} // namespace
