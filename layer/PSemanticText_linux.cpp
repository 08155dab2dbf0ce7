/*
 * Parses method signature texts into host type codes. semanticCodes cuts the text at the first "("
 * and the first ")" and splits the part between them at commas with splitString. It trims each
 * piece in place with trimString, maps it through semanticTypeCodes, and raises a PError at the
 * first keyword that maps to -1. The trim helpers wrap boost's trim with the global locale.
 */
#include "layer/PSemanticText.h"

#include "core/PFailure.h"

#include <boost/algorithm/string/trim.hpp>

#include <locale>

int semanticTypeCodes(const std::string& keyword)
{
    struct Code
    {
        const char* keyword;
        int type;
    };
    // Keywords match exactly and case-sensitively. INT and INT4 share one code, as do UINT and
    // UINT4, and FLOAT and REAL.
    static const Code codes[] = {
        {"VOID", 0},
        {"BOOL", 11},
        {"INT2", 2},
        {"INT4", 3},
        {"INT", 3},
        {"INT8", 17},
        {"UINT2", 15},
        {"UINT4", 16},
        {"UINT", 16},
        {"UINT8", 18},
        {"FLOAT", 4},
        {"REAL", 4},
        {"DOUBLE", 5},
        {"STR", 8},
        {"WSTR", 22},
        {"BLOB", 23},
        {"RESULT", 21},
        {"REF", 1},
    };
    // An empty keyword gives the same code as VOID, so in "INT4(, BOOL)" the blank first piece
    // becomes parameter 0 and is not an error.
    if (keyword.empty())
        return 0;
    for (const Code& code : codes) {
        if (keyword == code.keyword)
            return code.type;
    }
    return -1;
}

PSemanticCodes semanticCodes(const std::string& text)
{
    if (text.empty())
        raiseError(1, "bad semantic");
    const std::string::size_type open = text.find('(');
    if (open == std::string::npos)
        raiseError(100, "bad semantic");
    const std::string::size_type close = text.find(')');
    if (close == std::string::npos)
        raiseError(100, "bad semantic");

    // A ")" ahead of the "(" stays in the result text, which then is no keyword.
    std::string resultText = text.substr(0, open);
    // A text with empty brackets still yields one piece: "VOID()" splits "" into {""}, which maps
    // to 0, so parameters holds one entry, not none.
    const std::vector<std::string> pieces =
        splitString(close > open ? text.substr(open + 1, close - open - 1) : std::string(), ',');

    PSemanticCodes codes;
    // trimString trims resultText itself and returns the trimmed copy for the lookup.
    codes.result = semanticTypeCodes(trimString(resultText));
    if (codes.result == -1)
        raiseError(100, "bad semantic");
    // The piece is taken by value because trimString changes its argument.
    for (std::string piece : pieces) {
        const int code = semanticTypeCodes(trimString(piece));
        if (code == -1)
            raiseError(100, "bad semantic");
        codes.parameters.push_back(code);
    }
    return codes;
}

std::vector<std::string> splitString(const std::string& text, const char& separator)
{
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    std::string::size_type found;
    // Adjacent and trailing separators give empty pieces: "a,,b," gives "a", "", "b", "".
    while ((found = text.find(separator, start)) != std::string::npos) {
        pieces.push_back(text.substr(start, found - start));
        start = found + 1;
    }
    pieces.push_back(text.substr(start));
    return pieces;
}

std::string trimString(std::string& text)
{
    boost::algorithm::trim(text, std::locale());
    return text;
}

std::wstring trimString(std::wstring& text)
{
    boost::algorithm::trim(text, std::locale());
    return text;
}

std::string trimmedString(const std::string& text)
{
    return boost::algorithm::trim_copy(text, std::locale());
}

std::wstring trimmedString(const std::wstring& text)
{
    return boost::algorithm::trim_copy(text, std::locale());
}
