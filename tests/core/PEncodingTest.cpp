#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "AllocationCount.h"

#include "core/PEncoding.h"
#include "core/PEncodingPrivate.h"
#include "core/PError.h"
#include "tests/core/EncodingTestHelpers.h"

namespace {

PEncoding codePage(int id)
{
    const std::string name = "CP" + std::to_string(id);
    return PEncoding(id, name, id, name, name);
}

struct CodePageCase
{
    int codePage;
    std::wstring text;
    const char* hex;
};

std::string encoded(const CodePageCase& c)
{
    return hexOf(codePage(c.codePage).encode(c.text));
}

TEST(PEncodingCodePage, ConvertsEachCodePage)
{
    const std::vector<CodePageCase> cases = {
        {1251, L"\u041F\u0440\u0438\u0432\u0435\u0442", "CF F0 E8 E2 E5 F2"},  // Привет
        {866, L"\u041F\u0440\u0438\u0432\u0435\u0442", "8F E0 A8 A2 A5 E2"},
        {866, L"\u00A0", "FF"},
        {775, L"\u0104\u0105 \u0160\u0161", "B5 D0 20 BE D5"},  // Ąą Šš
        {1257, L"\u0104\u0105 \u0160\u0161 \u20AC", "C0 E0 20 D0 F0 20 80"},
        {1258, L"\u0110\u00E0 N\u0103m", "D0 E0 20 4E E3 6D"},  // Đà Năm
        {1251, L"Total 12.50", "54 6F 74 61 6C 20 31 32 2E 35 30"},
    };
    for (const CodePageCase& c : cases)
        EXPECT_EQ(encoded(c), c.hex) << c.codePage;
}

TEST(PEncodingCodePage, EmptyTextGivesNoBytes)
{
    for (const int id : {775, 866, 1251, 1257, 1258})
        EXPECT_EQ(codePage(id).encode(L""), "") << id;
}

// A character the code page lacks must not blank the whole line.
TEST(PEncodingCodePage, MissingCharacterBecomesQuestionMark)
{
    const std::vector<CodePageCase> cases = {
        {866, L"\u0426\u0435\u043D\u0430: 12.50 \u20AC",  // Цена: 12.50 €
         "96 A5 AD A0 3A 20 31 32 2E 35 30 20 3F"},
        {866, L"\u20AC\u20AC1", "3F 3F 31"},
        {775, L"\u20AC \u0104", "3F 20 B5"},
        {1251, L"x\u4E2Dy", "78 3F 79"},
    };
    for (const CodePageCase& c : cases)
        EXPECT_EQ(encoded(c), c.hex) << c.codePage;
}

// Where the platforms' conversions truly differ.
TEST(PEncodingCodePage, PlatformSpecificConversions)
{
    const std::vector<CodePageCase> cases = {
#ifdef _WIN32
        // WideCharToMultiByte maps to a similar character where it can.
        {866, L"\u0105\u00E0", "61 61"},
        {1258, L"Vi\u1EC7t", "56 69 3F 74"},
        // Two UTF-16 units, each replaced.
        {1251, L"a\U0001F600b", "61 3F 3F 62"},
#else
        // iconv has no best fit; it splits Vietnamese letters into base and tone mark.
        {866, L"\u0105\u00E0", "3F 3F"},
        {1258, L"Vi\u1EC7t", "56 69 EA F2 74"},
        {1251, L"a\U0001F600b", "61 3F 62"},
        // A surrogate value is no character.
        {1251, std::wstring(L"a") + static_cast<wchar_t>(0xD800) + L"b", "61 3F 62"},
#endif
    };
    for (const CodePageCase& c : cases)
        EXPECT_EQ(encoded(c), c.hex) << c.codePage;
}

TEST(PEncodingCodePage, NulUnitInTheMiddle)
{
    const std::wstring text(L"a\0b", 3);
#ifdef _WIN32
    // The conversion ends at the first NUL unit.
    EXPECT_EQ(hexOf(codePage(1251).encode(text)), "61");
#else
    EXPECT_EQ(hexOf(codePage(1251).encode(text)), "61 00 62");
    EXPECT_EQ(hexOf(codePage(866).encode(std::wstring(L"\u20AC\0\u20AC", 3))), "3F 00 3F");
#endif
}

TEST(PEncodingCodePage, RefusedRecordsGiveNoBytes)
{
    const PEncoding none;
    const PEncoding tableRow(111258, "TCVN3", 0, "", "");
    const PEncoding negative(-1251, "CP1251", 1251, "CP1251", "CP1251");
    for (const PEncoding* encoding : {&none, &tableRow, &negative}) {
        EXPECT_FALSE(encoding->canEncode(L"abc"));
        EXPECT_FALSE(encoding->canDecode("abc"));
        EXPECT_EQ(encoding->encode(L"abc"), "");
    }
}

// What the encoder throws when the system cannot convert its code set.
std::string conversionFailure(const PEncoding& encoding, const std::wstring& text)
{
    try {
        const std::string bytes = encoding.encode(text);
        return "no failure, bytes: " + hexOf(bytes);
    } catch (const PError& error) {
        return std::to_string(error.code()) + " " + error.message().toStdString();
    }
}

// A code set the system cannot convert fails every text, the empty one too:
// an empty result would send blank lines as if they were the text.
TEST(PEncodingCodePage, CodeSetTheSystemCannotConvertFails)
{
#ifdef _WIN32
    const PEncoding unknown(866, "CP866", 12345, "CP866", "CP866");
    const std::string expected = "1 Code set 866 cannot be converted: the system has no code page 12345";
#else
    const PEncoding unknown(866, "CP866", 866, "NO-SUCH-CHARSET", "NO-SUCH-CHARSET");
    const std::string expected = "1 Code set 866 cannot be converted: the system's iconv has no NO-SUCH-CHARSET";
#endif
    EXPECT_TRUE(unknown.canEncode(L"abc"));
    for (const wchar_t* text : {L"AB", L"\u041F\u0440\u0438", L""})
        EXPECT_EQ(conversionFailure(unknown, text), expected) << "a text of " << std::wcslen(text) << " units";
}

TEST(PEncodingCodePage, ExhaustedMemoryFails)
{
    const PEncoding cp1251 = codePage(1251);
    const std::wstring line(40, L'\u0442');
    refuseNextAllocation();
    EXPECT_EQ(conversionFailure(cp1251, line), "1 Code set 1251 cannot be converted: out of memory");
    EXPECT_EQ(hexOf(cp1251.encode(L"\u0442")), "F2");
}

TEST(PEncodingCodePage, DecodeIsAlwaysEmpty)
{
    const PEncoding cp1251 = codePage(1251);
    EXPECT_TRUE(cp1251.canDecode("\xCF"));
    EXPECT_EQ(cp1251.decode("\xCF\xF0"), L"");
}

TEST(PEncodingCodePage, CopyKeepsTheRecord)
{
    PEncoding copy;
    copy = PEncoding(PEncodingPrivate(1251, "CP1251", 1251, "CP1251", "CP1251"));
    const PEncoding second(copy);
    EXPECT_EQ(hexOf(second.encode(L"\u0442")), "F2");
}

} // namespace
