/*
 * Checks eight code-set tables and their encoders against tableRows, an independent list giving
 * each mapped letter's TCVN3, VNI, VPS and VISCII bytes as hex text, plus its base letter. Four
 * tables are compared with those entries directly. TCVN3_SHORT, TCVN3_LOW, VNI_SHORT and VILAT are
 * checked against rules that derive their bytes from the listed ones. Helpers map the CodeSet enum
 * to one shared encoder each and render output in the same hex form, so a mismatch prints
 * comparable text. Further tests cover whole words, characters outside the tables, the decode side
 * and use from several threads.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/PTCVN3.h"
#include "core/PTCVN3Low.h"
#include "core/PTCVN3Short.h"
#include "core/PVILAT.h"
#include "core/PVISCII.h"
#include "core/PVNI.h"
#include "core/PVNIShort.h"
#include "core/PVPS.h"
#include "core/codeSetTable.h"
#include "tests/core/EncodingTestHelpers.h"

namespace {

// One letter's expected output; each hex field holds one or two bytes as upper-case pairs
// separated by a blank.
struct TableRow
{
    wchar_t letter;
    char base;  // the letter without diacritics, as VILAT sends it
    const char* tcvn3;
    const char* vni;
    const char* vps;
    const char* viscii;
};

// The independent tables, as the code sets define them.
const TableRow tableRows[] = {
    {0x00A0, '\xA0', "A0", "A0", "A0", "A0"},  // no-break space
    {0x00C0, 'A', "41 B5", "41 D8", "80", "C0"},  // À
    {0x00C1, 'A', "41 B8", "41 D9", "C1", "C1"},  // Á
    {0x00C2, 'A', "A2", "41 C2", "C2", "C2"},  // Â
    {0x00C3, 'A', "41 B7", "41 D5", "82", "C3"},  // Ã
    {0x00C8, 'E', "45 CC", "45 D8", "D7", "C8"},  // È
    {0x00C9, 'E', "45 D0", "45 D9", "C9", "C9"},  // É
    {0x00CA, 'E', "A3", "45 C2", "CA", "CA"},  // Ê
    {0x00CC, 'I', "49 D7", "CC", "B5", "CC"},  // Ì
    {0x00CD, 'I', "49 DD", "CD", "B4", "CD"},  // Í
    {0x00D2, 'O', "4F DF", "4F D8", "BC", "D2"},  // Ò
    {0x00D3, 'O', "4F E3", "4F D9", "B9", "D3"},  // Ó
    {0x00D4, 'O', "A4", "4F C2", "D4", "D4"},  // Ô
    {0x00D5, 'O', "4F E2", "4F D5", "BE", "A0"},  // Õ
    {0x00D9, 'U', "55 EF", "55 D8", "A8", "D9"},  // Ù
    {0x00DA, 'U', "55 F3", "55 D9", "DA", "DA"},  // Ú
    {0x00DD, 'Y', "59 FD", "59 D9", "DD", "DD"},  // Ý
    {0x00E0, 'a', "B5", "61 F8", "E0", "E0"},  // à
    {0x00E1, 'a', "B8", "61 F9", "E1", "E1"},  // á
    {0x00E2, 'a', "A9", "61 E2", "E2", "E2"},  // â
    {0x00E3, 'a', "B7", "61 F5", "E3", "E3"},  // ã
    {0x00E8, 'e', "CC", "65 F8", "E8", "E8"},  // è
    {0x00E9, 'e', "D0", "65 F9", "E9", "E9"},  // é
    {0x00EA, 'e', "AA", "65 E2", "EA", "EA"},  // ê
    {0x00EC, 'i', "D7", "EC", "EC", "EC"},  // ì
    {0x00ED, 'i', "DD", "ED", "ED", "ED"},  // í
    {0x00F2, 'o', "DF", "6F F8", "F2", "F2"},  // ò
    {0x00F3, 'o', "E3", "6F F9", "F3", "F3"},  // ó
    {0x00F4, 'o', "AB", "6F E2", "F4", "F4"},  // ô
    {0x00F5, 'o', "E2", "6F F5", "F5", "F5"},  // õ
    {0x00F9, 'u', "EF", "75 F8", "F9", "F9"},  // ù
    {0x00FA, 'u', "F3", "75 F9", "FA", "FA"},  // ú
    {0x00FD, 'y', "FD", "79 F9", "9A", "FD"},  // ý
    {0x0102, 'A', "A1", "41 CA", "88", "C5"},  // Ă
    {0x0103, 'a', "A8", "61 EA", "E6", "E5"},  // ă
    {0x0110, 'D', "A7", "D1", "F1", "D0"},  // Đ
    {0x0111, 'd', "AE", "F1", "C7", "F0"},  // đ
    {0x0128, 'I', "49 DC", "D3", "B8", "CE"},  // Ĩ
    {0x0129, 'i', "DC", "F3", "EF", "EE"},  // ĩ
    {0x0168, 'U', "55 F2", "55 D5", "AC", "9D"},  // Ũ
    {0x0169, 'u', "F2", "75 F5", "DB", "FB"},  // ũ
    {0x01A0, 'O', "A5", "D4", "F7", "B4"},  // Ơ
    {0x01A1, 'o', "AC", "F4", "D6", "BD"},  // ơ
    {0x01AF, 'U', "A6", "D6", "D0", "BF"},  // Ư
    {0x01B0, 'u', "AD", "F6", "DC", "DF"},  // ư
    {0x1EA0, 'A', "41 B9", "41 CF", "02", "80"},  // Ạ
    {0x1EA1, 'a', "B9", "61 EF", "E5", "D5"},  // ạ
    {0x1EA2, 'A', "41 B6", "41 DB", "81", "C4"},  // Ả
    {0x1EA3, 'a', "B6", "61 FB", "E4", "E4"},  // ả
    {0x1EA4, 'A', "A2 CA", "41 C1", "83", "84"},  // Ấ
    {0x1EA5, 'a', "CA", "61 E1", "C3", "A4"},  // ấ
    {0x1EA6, 'A', "A2 C7", "41 C0", "84", "85"},  // Ầ
    {0x1EA7, 'a', "C7", "61 E0", "C0", "A5"},  // ầ
    {0x1EA8, 'A', "A2 C8", "41 C5", "85", "86"},  // Ẩ
    {0x1EA9, 'a', "C8", "61 E5", "C4", "A6"},  // ẩ
    {0x1EAA, 'A', "A2 C9", "41 C3", "1C", "06"},  // Ẫ
    {0x1EAB, 'a', "C9", "61 E3", "C5", "E7"},  // ẫ
    {0x1EAC, 'A', "A2 CB", "41 C4", "03", "87"},  // Ậ
    {0x1EAD, 'a', "CB", "61 E4", "C6", "A7"},  // ậ
    {0x1EAE, 'A', "A1 BE", "41 C9", "8D", "81"},  // Ắ
    {0x1EAF, 'a', "BE", "61 E9", "A1", "A1"},  // ắ
    {0x1EB0, 'A', "A1 BB", "41 C8", "8E", "82"},  // Ằ
    {0x1EB1, 'a', "BB", "61 E8", "A2", "A2"},  // ằ
    {0x1EB2, 'A', "A1 BC", "41 DA", "8F", "02"},  // Ẳ
    {0x1EB3, 'a', "BC", "61 FA", "A3", "C6"},  // ẳ
    {0x1EB4, 'A', "A1 BD", "41 DC", "F0", "05"},  // Ẵ
    {0x1EB5, 'a', "BD", "61 FC", "A4", "C7"},  // ẵ
    {0x1EB6, 'A', "A1 C6", "41 CB", "04", "83"},  // Ặ
    {0x1EB7, 'a', "C6", "61 EB", "A5", "A3"},  // ặ
    {0x1EB8, 'E', "45 D1", "45 CF", "05", "89"},  // Ẹ
    {0x1EB9, 'e', "D1", "65 EF", "CB", "A9"},  // ẹ
    {0x1EBA, 'E', "45 CE", "45 DB", "DE", "CB"},  // Ẻ
    {0x1EBB, 'e', "CE", "65 FB", "C8", "EB"},  // ẻ
    {0x1EBC, 'E', "45 CF", "45 D5", "FE", "88"},  // Ẽ
    {0x1EBD, 'e', "CF", "65 F5", "EB", "A8"},  // ẽ
    {0x1EBE, 'E', "A3 D5", "45 C1", "90", "8A"},  // Ế
    {0x1EBF, 'e', "D5", "65 E1", "89", "AA"},  // ế
    {0x1EC0, 'E', "A3 D2", "45 C0", "93", "8B"},  // Ề
    {0x1EC1, 'e', "D2", "65 E0", "8A", "AB"},  // ề
    {0x1EC2, 'E', "A3 D3", "45 C5", "94", "8C"},  // Ể
    {0x1EC3, 'e', "D3", "65 E5", "8B", "AC"},  // ể
    {0x1EC4, 'E', "A3 D4", "45 C3", "95", "8D"},  // Ễ
    {0x1EC5, 'e', "D4", "65 E3", "CD", "AD"},  // ễ
    {0x1EC6, 'E', "A3 D6", "45 C4", "06", "8E"},  // Ệ
    {0x1EC7, 'e', "D6", "65 E4", "8C", "AE"},  // ệ
    {0x1EC8, 'I', "49 D8", "C6", "B7", "9B"},  // Ỉ
    {0x1EC9, 'i', "D8", "E6", "CC", "EF"},  // ỉ
    {0x1ECA, 'I', "49 DE", "D2", "10", "98"},  // Ị
    {0x1ECB, 'i', "DE", "F2", "CE", "B8"},  // ị
    {0x1ECC, 'O', "4F E4", "4F CF", "11", "9A"},  // Ọ
    {0x1ECD, 'o', "E4", "6F EF", "86", "F7"},  // ọ
    {0x1ECE, 'O', "4F E1", "4F DB", "BD", "99"},  // Ỏ
    {0x1ECF, 'o', "E1", "6F FB", "D5", "F6"},  // ỏ
    {0x1ED0, 'O', "A4 E8", "4F C1", "96", "8F"},  // Ố
    {0x1ED1, 'o', "E8", "6F E1", "D3", "AF"},  // ố
    {0x1ED2, 'O', "A4 E5", "4F C0", "97", "90"},  // Ồ
    {0x1ED3, 'o', "E5", "6F E0", "D2", "B0"},  // ồ
    {0x1ED4, 'O', "A4 E6", "4F C5", "98", "91"},  // Ổ
    {0x1ED5, 'o', "E6", "6F E5", "B0", "B1"},  // ổ
    {0x1ED6, 'O', "A4 E7", "4F C3", "99", "92"},  // Ỗ
    {0x1ED7, 'o', "E7", "6F E3", "87", "B2"},  // ỗ
    {0x1ED8, 'O', "A4 E9", "4F C4", "12", "93"},  // Ộ
    {0x1ED9, 'o', "E9", "6F E4", "B6", "B5"},  // ộ
    {0x1EDA, 'O', "A5 ED", "D4 D9", "9D", "95"},  // Ớ
    {0x1EDB, 'o', "ED", "F4 F9", "A7", "BE"},  // ớ
    {0x1EDC, 'O', "A5 EA", "D4 D8", "9E", "96"},  // Ờ
    {0x1EDD, 'o', "EA", "F4 F8", "A9", "B6"},  // ờ
    {0x1EDE, 'O', "A5 EB", "D4 DB", "9F", "97"},  // Ở
    {0x1EDF, 'o', "EB", "F4 FB", "AA", "B7"},  // ở
    {0x1EE0, 'O', "A5 EC", "D4 D5", "A6", "B3"},  // Ỡ
    {0x1EE1, 'o', "EC", "F4 F5", "AB", "DE"},  // ỡ
    {0x1EE2, 'O', "A5 EE", "D4 CF", "13", "94"},  // Ợ
    {0x1EE3, 'o', "EE", "F4 EF", "AE", "FE"},  // ợ
    {0x1EE4, 'U', "55 F4", "55 CF", "14", "9E"},  // Ụ
    {0x1EE5, 'u', "F4", "75 EF", "F8", "F8"},  // ụ
    {0x1EE6, 'U', "55 F1", "55 DB", "D1", "9C"},  // Ủ
    {0x1EE7, 'u', "F1", "75 FB", "FB", "FC"},  // ủ
    {0x1EE8, 'U', "A6 F8", "D6 D9", "AD", "BA"},  // Ứ
    {0x1EE9, 'u', "F8", "F6 F9", "D9", "D1"},  // ứ
    {0x1EEA, 'U', "A6 F5", "D6 D8", "AF", "BB"},  // Ừ
    {0x1EEB, 'u', "F5", "F6 F8", "D8", "D7"},  // ừ
    {0x1EEC, 'U', "A6 F6", "D6 DB", "B1", "BC"},  // Ử
    {0x1EED, 'u', "F6", "F6 FB", "BA", "D8"},  // ử
    {0x1EEE, 'U', "A6 F7", "D6 D5", "1D", "FF"},  // Ữ
    {0x1EEF, 'u', "F7", "F6 F5", "BB", "E6"},  // ữ
    {0x1EF0, 'U', "A6 F9", "D6 CF", "15", "B9"},  // Ự
    {0x1EF1, 'u', "F9", "F6 EF", "BF", "F1"},  // ự
    {0x1EF2, 'Y', "59 FA", "59 D8", "B2", "9F"},  // Ỳ
    {0x1EF3, 'y', "FA", "79 F8", "FF", "CF"},  // ỳ
    {0x1EF4, 'Y', "59 FE", "CE", "19", "1E"},  // Ỵ
    {0x1EF5, 'y', "FE", "EE", "9C", "DC"},  // ỵ
    {0x1EF6, 'Y', "59 FB", "59 DB", "FD", "14"},  // Ỷ
    {0x1EF7, 'y', "FB", "79 FB", "9B", "D6"},  // ỷ
    {0x1EF8, 'Y', "59 FC", "59 D5", "B3", "19"},  // Ỹ
    {0x1EF9, 'y', "FC", "79 F5", "CF", "DB"},  // ỹ
};

// Small form of a table letter.
wchar_t smallOf(wchar_t letter)
{
    // Capitals from U+00C0 to U+00DD lie 0x20 below their small forms, so 0x00C1 gives 0x00E1.
    if (letter >= 0x00C0 && letter <= 0x00DD)
        return static_cast<wchar_t>(letter + 0x20);
    // U+01AF is odd, so the even-code rule below would miss it; it is paired with U+01B0 here.
    if (letter == 0x01AF)
        return 0x01B0;
    // From U+0100 on, a capital has an even code and its small form follows it, as 0x1EA4 goes to
    // 0x1EA5. 0x01B0 is even yet small, so it is excluded.
    if (letter >= 0x0100 && letter != 0x01B0 && letter % 2 == 0)
        return static_cast<wchar_t>(letter + 1);
    // Small letters and U+00A0 come back unchanged.
    return letter;
}

bool isCapital(wchar_t letter)
{
    // A letter is a capital exactly when smallOf moves it.
    return smallOf(letter) != letter;
}

const TableRow& rowOf(wchar_t letter)
{
    for (const TableRow& row : tableRows) {
        if (row.letter == letter)
            return row;
    }
    // A letter missing from tableRows throws, which fails the calling test.
    throw std::out_of_range("no table row");
}

// This enum order indexes codeSetNames, the encoders array and each ExampleCase hex array, so all
// four must keep the same order.
enum CodeSet { TCVN3, TCVN3_SHORT, TCVN3_LOW, VNI, VNI_SHORT, VPS, VISCII, VILAT, CodeSetCount };

const char* const codeSetNames[CodeSetCount] = {
    "TCVN3", "TCVN3_SHORT", "TCVN3_LOW", "VNI", "VNI_SHORT", "VPS", "VISCII", "VILAT"};

const PEncoding& encoderOf(CodeSet set)
{
    // Each encoder is built once, on the first call, and shared by every later call, including
    // calls from several threads.
    static const PTCVN3 tcvn3;
    static const PTCVN3Short tcvn3Short;
    static const PTCVN3Low tcvn3Low;
    static const PVNI vni;
    static const PVNIShort vniShort;
    static const PVPS vps;
    static const PVISCII viscii;
    static const PVILAT vilat;
    // The array order matches the CodeSet enum, so encoders[set] is that set's encoder.
    static const PEncoding* const encoders[CodeSetCount] = {
        &tcvn3, &tcvn3Short, &tcvn3Low, &vni, &vniShort, &vps, &viscii, &vilat};
    return *encoders[set];
}

std::string encoded(CodeSet set, const std::wstring& text)
{
    // Returns the encoder's bytes as hex text so they compare directly with the table strings.
    return hexOf(encoderOf(set).encode(text));
}

std::string letterText(wchar_t letter)
{
    char text[16];
    // Formats a letter as U+ and at least four hex digits, as U+1EA4, for failure messages.
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(letter));
    return text;
}

TEST(CodeSetTable, EveryTableHoldsTheSameKeys)
{
    const CodeSetTable* const tables[] = {
        &codeSetTable::tcvn3, &codeSetTable::tcvn3Short, &codeSetTable::tcvn3Low,
        &codeSetTable::vni, &codeSetTable::vniShort, &codeSetTable::vps,
        &codeSetTable::viscii, &codeSetTable::vilat};
    for (const CodeSetTable* table : tables) {
        // Every table must hold 135 entries and every listed letter, each mapped to one or two
        // bytes with no zero byte.
        ASSERT_EQ(table->size(), 135u);
        for (const TableRow& row : tableRows) {
            const auto entry = table->find(row.letter);
            ASSERT_NE(entry, table->end()) << letterText(row.letter);
            EXPECT_GE(entry->second.size(), 1u);
            EXPECT_LE(entry->second.size(), 2u);
            EXPECT_EQ(entry->second.find('\0'), std::string::npos) << letterText(row.letter);
        }
    }
}

TEST(CodeSetTable, IndependentTablesSendEveryEntry)
{
    for (const TableRow& row : tableRows) {
        const std::wstring letter(1, row.letter);
        SCOPED_TRACE(letterText(row.letter));
        // The four independent tables are checked entry by entry through their encoders rather
        // than by reading the tables.
        EXPECT_EQ(encoded(TCVN3, letter), row.tcvn3);
        EXPECT_EQ(encoded(VNI, letter), row.vni);
        EXPECT_EQ(encoded(VPS, letter), row.vps);
        EXPECT_EQ(encoded(VISCII, letter), row.viscii);
    }
}

TEST(CodeSetTable, DerivedTablesFollowTheirRules)
{
    for (const TableRow& row : tableRows) {
        const std::wstring letter(1, row.letter);
        SCOPED_TRACE(letterText(row.letter));
        // For U+1EA4 the rules give A2 for TCVN3_SHORT (from A2 CA), C1 for VNI_SHORT (from 41 C1)
        // and 41, the base A, for VILAT.
        const std::string tcvn3 = bytesFromHex(row.tcvn3);
        const std::string vni = bytesFromHex(row.vni);
        // TCVN3_SHORT: the first TCVN3 byte.
        EXPECT_EQ(encoderOf(TCVN3_SHORT).encode(letter), tcvn3.substr(0, 1));
        // TCVN3_LOW: the TCVN3 entry of the small form, one byte.
        const std::string low = bytesFromHex(rowOf(smallOf(row.letter)).tcvn3);
        // The small form's TCVN3 entry is one byte, so TCVN3_LOW sends one byte per letter; for
        // U+1EA4 it is CA, the entry of U+1EA5.
        EXPECT_EQ(low.size(), 1u);
        EXPECT_EQ(encoderOf(TCVN3_LOW).encode(letter), low);
        // VNI_SHORT: the last VNI byte.
        EXPECT_EQ(encoderOf(VNI_SHORT).encode(letter), vni.substr(vni.size() - 1));
        // VILAT: the base letter.
        EXPECT_EQ(encoderOf(VILAT).encode(letter), std::string(1, row.base));
    }
}

// The make-up of the independent tables, checked over the rows above.
TEST(CodeSetTable, IndependentTablesAreComposedByTheirRules)
{
    // Counts the rows with a two-byte TCVN3 entry and those with a one-byte VNI entry, checked
    // against fixed totals at the end.
    int tcvn3TwoByte = 0;
    int vniOneByte = 0;
    for (const TableRow& row : tableRows) {
        SCOPED_TRACE(letterText(row.letter));
        const std::string tcvn3 = bytesFromHex(row.tcvn3);
        const std::string vni = bytesFromHex(row.vni);
        // VPS and VISCII send every letter as one byte.
        EXPECT_EQ(bytesFromHex(row.vps).size(), 1u);
        EXPECT_EQ(bytesFromHex(row.viscii).size(), 1u);
        // TCVN3 has one byte for every small letter, so only capitals can take two.
        if (!isCapital(row.letter)) {
            EXPECT_EQ(tcvn3.size(), 1u);
        }
        if (tcvn3.size() == 2) {
            ++tcvn3TwoByte;
            // The capital without tone, then the byte of the small letter.
            EXPECT_EQ(tcvn3.substr(1), bytesFromHex(rowOf(smallOf(row.letter)).tcvn3));
            // The first byte must be one of the twelve listed bytes; for U+1EA4 it is A2, the
            // TCVN3 entry of U+00C2.
            EXPECT_NE(std::string("\x41\x45\x49\x4F\x55\x59\xA1\xA2\xA3\xA4\xA5\xA6").find(tcvn3[0]),
                      std::string::npos);
        }
        if (vni.size() == 1) {
            ++vniOneByte;
        }
        // A two-byte VNI capital has a second byte 0x20 below that of its small form; for example,
        // U+00C0 sends D8 where U+00E0 sends F8.
        if (vni.size() == 2 && isCapital(row.letter)) {
            const std::string smallVni = bytesFromHex(rowOf(smallOf(row.letter)).vni);
            // Here both forms must take two bytes, and the ASSERT stops this test if the small
            // form has one.
            ASSERT_EQ(smallVni.size(), 2u);
            EXPECT_EQ(static_cast<unsigned char>(vni[1]) + 0x20, static_cast<unsigned char>(smallVni[1]));
        }
    }
    // Fixed totals over the whole list, so a row that is added, dropped or changed in length shows
    // up here.
    EXPECT_EQ(tcvn3TwoByte, 60);
    EXPECT_EQ(vniOneByte, 19);
}

// A sample text with the expected hex output for each code set; what names it in failure messages.
struct ExampleCase
{
    const char* what;
    std::wstring text;
    const char* hex[CodeSetCount];  // TCVN3, TCVN3_SHORT, TCVN3_LOW, VNI, VNI_SHORT, VPS, VISCII, VILAT
};

TEST(CodeSetTable, Examples)
{
    // Characters outside the tables, such as the euro sign, Cyrillic letters, a combining mark or
    // anything beyond U+FFFF, become byte 3F for each wchar_t unit in every code set. ASCII and a
    // zero unit pass through, except that TCVN3_LOW lowers capitals.
    const std::vector<ExampleCase> cases = {
        {"Viet Nam", L"Vi\u1EC7t Nam",
         {"56 69 D6 74 20 4E 61 6D", "56 69 D6 74 20 4E 61 6D", "76 69 D6 74 20 6E 61 6D",
          "56 69 65 E4 74 20 4E 61 6D", "56 69 E4 74 20 4E 61 6D", "56 69 8C 74 20 4E 61 6D",
          "56 69 AE 74 20 4E 61 6D", "56 69 65 74 20 4E 61 6D"}},
        {"Da Nang", L"\u0110\u00E0 N\u1EB5ng",
         {"A7 B5 20 4E BD 6E 67", "A7 B5 20 4E BD 6E 67", "AE B5 20 6E BD 6E 67",
          "D1 61 F8 20 4E 61 FC 6E 67", "D1 F8 20 4E FC 6E 67", "F1 E0 20 4E A4 6E 67",
          "D0 E0 20 4E C7 6E 67", "44 61 20 4E 61 6E 67"}},
        {"A with circumflex and acute", L"\u1EA4",
         {"A2 CA", "A2", "CA", "41 C1", "C1", "83", "84", "41"}},
        // No normalisation: the combining mark is not in the tables.
        {"A and combining acute", L"A\u0301",
         {"41 3F", "41 3F", "61 3F", "41 3F", "41 3F", "41 3F", "41 3F", "41 3F"}},
        {"euro sign", L"\u20AC", {"3F", "3F", "3F", "3F", "3F", "3F", "3F", "3F"}},
        // A unit whose low byte is ASCII is still no ASCII character.
        {"Cyrillic", L"\u042F\u0441", {"3F 3F", "3F 3F", "3F 3F", "3F 3F", "3F 3F", "3F 3F", "3F 3F", "3F 3F"}},
        {"no-break space", L"\u00A0", {"A0", "A0", "A0", "A0", "A0", "A0", "A0", "A0"}},
#ifdef _WIN32
        // Two UTF-16 units.
        {"beyond U+FFFF", L"\U0001F600", {"3F 3F", "3F 3F", "3F 3F", "3F 3F", "3F 3F", "3F 3F", "3F 3F", "3F 3F"}},
#else
        {"beyond U+FFFF", L"\U0001F600", {"3F", "3F", "3F", "3F", "3F", "3F", "3F", "3F"}},
        {"beyond Unicode", std::wstring(1, static_cast<wchar_t>(0x110041)) + static_cast<wchar_t>(-1),
         {"3F 3F", "3F 3F", "3F 3F", "3F 3F", "3F 3F", "3F 3F", "3F 3F", "3F 3F"}},
#endif
        {"empty", L"", {"", "", "", "", "", "", "", ""}},
        {"ASCII", L"Sum: 7 Z@[a`",
         {"53 75 6D 3A 20 37 20 5A 40 5B 61 60", "53 75 6D 3A 20 37 20 5A 40 5B 61 60",
          "73 75 6D 3A 20 37 20 7A 40 5B 61 60", "53 75 6D 3A 20 37 20 5A 40 5B 61 60",
          "53 75 6D 3A 20 37 20 5A 40 5B 61 60", "53 75 6D 3A 20 37 20 5A 40 5B 61 60",
          "53 75 6D 3A 20 37 20 5A 40 5B 61 60", "53 75 6D 3A 20 37 20 5A 40 5B 61 60"}},
        {"NUL unit", std::wstring(L"a\0\u00E0", 3),
         {"61 00 B5", "61 00 B5", "61 00 B5", "61 00 61 F8", "61 00 F8", "61 00 E0", "61 00 E0", "61 00 61"}},
    };
    for (const ExampleCase& c : cases) {
        // Each code set is compared separately, so a failure names both the text and the set.
        for (int set = 0; set < CodeSetCount; ++set)
            EXPECT_EQ(encoded(static_cast<CodeSet>(set), c.text), c.hex[set]) << c.what << " in " << codeSetNames[set];
    }
}

TEST(CodeSetTable, EncodersAcceptEveryTextAndDecodeNothing)
{
    for (int set = 0; set < CodeSetCount; ++set) {
        const PEncoding& encoder = encoderOf(static_cast<CodeSet>(set));
        // canEncode is true even for unmapped characters, which encode as 3F. No encoder decodes,
        // so canDecode is false and decode returns an empty text.
        EXPECT_TRUE(encoder.canEncode(L"")) << codeSetNames[set];
        EXPECT_TRUE(encoder.canEncode(L"\u20AC\u042F")) << codeSetNames[set];
        EXPECT_FALSE(encoder.canDecode("abc")) << codeSetNames[set];
        EXPECT_EQ(encoder.decode("abc"), L"") << codeSetNames[set];
    }
}

// The tables are read-only after load: encoders on several threads need no lock.
TEST(CodeSetTable, EncodesOnSeveralThreadsAtOnce)
{
    const std::wstring text = L"\u0110\u00E0 N\u1EB5ng, Vi\u1EC7t Nam";
    std::string expected[CodeSetCount];
    // Expected outputs are computed on this thread first, which also builds every encoder before
    // the workers start.
    for (int set = 0; set < CodeSetCount; ++set)
        expected[set] = encoderOf(static_cast<CodeSet>(set)).encode(text);

    std::vector<int> mismatches(4, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // Four threads encode the same text in all eight sets 500 times each. Each thread counts
        // mismatches in its own slot, so the counters need no lock.
        threads.emplace_back([&, t] {
            for (int round = 0; round < 500; ++round) {
                for (int set = 0; set < CodeSetCount; ++set) {
                    // encoderOf returns the shared encoders, so all threads use the same objects
                    // and tables.
                    if (encoderOf(static_cast<CodeSet>(set)).encode(text) != expected[set])
                        ++mismatches[t];
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (const int count : mismatches)
        EXPECT_EQ(count, 0);
}

} // namespace
