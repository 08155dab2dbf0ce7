#ifndef PSEMANTICTEXT_H
#define PSEMANTICTEXT_H

#include <string>
#include <vector>

// Text helpers of the method signature parser (Linux builds only).

// The host type codes named by a signature text.
struct PSemanticCodes
{
    int result = 0;
    std::vector<int> parameters;
};

// Reads a signature text such as "WSTR(INT4, BOOL)": the result keyword before
// the first "(", the parameter keywords between it and the first ")" of the
// text, separated by ","; each keyword trimmed of white space. Throws a
// PError "bad semantic": code 1 for an empty text, 100 for any other text
// that does not parse.
PSemanticCodes semanticCodes(const std::string& text);

// The host type code of a type keyword ("INT4" -> 3); 0 for the empty text,
// -1 for any other text. Neither trims nor changes case.
int semanticTypeCodes(const std::string& keyword);

// The pieces between separators, in order: n separators give n + 1 pieces.
std::vector<std::string> splitString(const std::string& text, const char& separator);

// Remove the white space (ctype of the global locale) at both ends of `text`
// itself and return a copy of the result.
std::string trimString(std::string& text);
std::wstring trimString(std::wstring& text);

// Trimmed copies; the argument is left unchanged.
std::string trimmedString(const std::string& text);
std::wstring trimmedString(const std::wstring& text);

#endif // PSEMANTICTEXT_H
