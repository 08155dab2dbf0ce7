#include "core/PEncoding.h"

#include <cerrno>
#include <iconv.h>
#include <system_error>

bool PEncoding::canEncode(const std::wstring&) const
{
    return d->id > 0 && !d->charsetA.empty();
}

bool PEncoding::canDecode(const std::string&) const
{
    return d->id > 0 && !d->charsetA.empty();
}

// Converts every unit, NUL units included. A character the charset lacks
// becomes "?" and the rest of the text still converts. A charset this
// system's iconv cannot open, or a conversion it fails, is thrown.
std::string PEncoding::convertCodePage(const std::wstring& text) const
{
    // Four bytes per unit: the code pages take at most two per character
    // (CP1258 may split a letter into base and tone mark), "?" takes one.
    const size_t inSize = text.size() * sizeof(wchar_t);
    std::string result(inSize, '\0');

    iconv_t cd = iconv_open(d->charsetA.c_str(), "WCHAR_T");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        const int failure = errno;
        if (failure == EINVAL)  // no converter for this charset
            raiseUnconvertible("the system's iconv has no " + d->charsetA);
        raiseUnconvertible("iconv_open for " + d->charsetA + " failed: "
                           + std::system_category().message(failure));
    }

    char* in = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
    size_t inLeft = inSize;
    char* out = result.empty() ? nullptr : &result[0];
    size_t outLeft = result.size();
    bool converted = true;
    int failure = 0;
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1))
            break;
        if (errno != EILSEQ || outLeft == 0 || inLeft < sizeof(wchar_t)) {
            converted = false;
            failure = errno;
            break;
        }
        *out++ = '?';
        --outLeft;
        in += sizeof(wchar_t);
        inLeft -= sizeof(wchar_t);
    }
    if (converted && inSize > 0 && iconv(cd, nullptr, nullptr, &out, &outLeft) == static_cast<size_t>(-1)) {
        converted = false;
        failure = errno;
    }
    iconv_close(cd);

    if (!converted)
        raiseUnconvertible("iconv failed for " + d->charsetA + ": " + std::system_category().message(failure));
    result.resize(result.size() - outLeft);
    return result;
}
