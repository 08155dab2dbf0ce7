/*
 * Tests the text helpers behind signature parsing: the keyword lookup, splitString, and the two
 * trimming functions. Keyword lookup is an exact match, so case and surrounding blanks matter; an
 * unknown keyword gives -1 and empty text gives 0.
 */
#include "layer/PSemanticText.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(SemanticTypeCodes, AnswersTheKeywordTable)
{
    // Some keywords share a code: INT and INT4 give 3, UINT and UINT4 give 16, REAL and FLOAT give
    // 4. Empty text gives 0, like VOID.
    const std::vector<std::pair<std::string, int>> cases = {
        {"VOID", 0}, {"BOOL", 11}, {"INT2", 2}, {"INT4", 3}, {"INT", 3}, {"INT8", 17},
        {"UINT2", 15}, {"UINT4", 16}, {"UINT", 16}, {"UINT8", 18}, {"FLOAT", 4}, {"REAL", 4},
        {"DOUBLE", 5}, {"STR", 8}, {"WSTR", 22}, {"BLOB", 23}, {"RESULT", 21}, {"REF", 1},
        {"", 0},
        {"int", -1}, {" INT", -1}, {"INT ", -1}, {"U INT", -1}, {"BOOLEAN", -1}, {"(", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(semanticTypeCodes(c.first), c.second) << "keyword '" << c.first << "'";
}

TEST(SplitString, GivesOnePieceMoreThanSeparators)
{
    // Empty pieces are kept, and blanks are not trimmed inside a piece. Empty input still yields
    // one empty piece.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {",a", {"", "a"}},
        {",", {"", ""}},
        {"", {""}},
        {"abc", {"abc"}},
        {" INT4 , BOOL", {" INT4 ", " BOOL"}},
    };
    const char comma = ',';
    for (const auto& c : cases)
        EXPECT_EQ(splitString(c.first, comma), c.second) << "text '" << c.first << "'";

    const char semicolon = ';';
    EXPECT_EQ(splitString("a,b;c", semicolon), (std::vector<std::string>{"a,b", "c"}));
}

TEST(TrimString, TrimsTheArgumentItself)
{
    // trimString removes space, tab, CR, LF, vertical tab and form feed from both ends, changes
    // its argument in place and returns the result. Blank-only text becomes empty.
    std::string text = " \t\r\n\v\fa b\t \n";
    EXPECT_EQ(trimString(text), "a b");
    EXPECT_EQ(text, "a b");

    std::string blanks = " \t ";
    EXPECT_EQ(trimString(blanks), "");
    EXPECT_EQ(blanks, "");

    // In the wide version a non-ASCII letter counts as content, not as blank.
    std::wstring wide = L" \t\u00E9 x\n ";
    EXPECT_EQ(trimString(wide), L"\u00E9 x");
    EXPECT_EQ(wide, L"\u00E9 x");
}

TEST(TrimmedString, LeavesTheArgumentUnchanged)
{
    // trimmedString returns a trimmed copy and leaves its argument as it was.
    const std::string text = "\t INT \r\n";
    EXPECT_EQ(trimmedString(text), "INT");
    EXPECT_EQ(text, "\t INT \r\n");

    const std::wstring wide = L"  a\tb  ";
    EXPECT_EQ(trimmedString(wide), L"a\tb");
    EXPECT_EQ(wide, L"  a\tb  ");
    EXPECT_EQ(trimmedString(std::wstring(L" \f\v ")), L"");
}

} // namespace
