// Fuzz target: the method signature parser and its text helpers.

#include "layer/PMethod.h"
#include "layer/PSemanticText.h"

#include "core/PError.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    // Never throws; the codes it takes are those of the text parser, and a
    // text that does not parse gives the empty signature.
    const PMethodSemantic semantic = PMethod::parseSemantic(text);
    try {
        const PSemanticCodes codes = semanticCodes(text);
        if (semantic.parameterCount() != static_cast<int>(codes.parameters.size()))
            std::abort();
    } catch (const PError& error) {
        if ((error.code() != 1 && error.code() != 100) || (error.code() == 1) != text.empty())
            std::abort();
        if (semantic.parameterCount() != 0 || semantic.hasReturnValue())
            std::abort();
    }

    // n separators give n + 1 pieces, which join back into the text; the
    // parser's separator and the text's first byte.
    for (const char separator : {',', text.empty() ? '(' : text.front()}) {
        const std::vector<std::string> pieces = splitString(text, separator);
        if (pieces.size() != static_cast<size_t>(std::count(text.begin(), text.end(), separator)) + 1)
            std::abort();
        std::string joined = pieces.front();
        for (size_t i = 1; i < pieces.size(); ++i)
            joined += separator + pieces[i];
        if (joined != text)
            std::abort();
    }

    std::string trimmed = text;
    if (trimString(trimmed) != trimmed || trimmed != trimmedString(text))
        std::abort();
    std::wstring wide(text.begin(), text.end());
    if (trimString(wide) != wide || wide != trimmedString(std::wstring(text.begin(), text.end())))
        std::abort();
    const int code = semanticTypeCodes(text);
    if (code < -1)
        std::abort();
    return 0;
}
