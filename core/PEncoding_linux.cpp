#include "core/PEncoding.h"

#include <cerrno>
#include <iconv.h>

bool PEncoding::canEncode(const std::wstring&) const
{
    return d->id > 0 && !d->charsetA.empty();
}

bool PEncoding::canDecode(const std::string&) const
{
    return d->id > 0 && !d->charsetA.empty();
}

// Converts every unit, NUL units included. A character the charset lacks
// becomes "?" and the rest of the text still converts.
std::string PEncoding::encode(const std::wstring& text) const
{
    try {
        if (!canEncode(text))
            return std::string();

        // Four bytes per unit: the code pages take at most two per character
        // (CP1258 may split a letter into base and tone mark), "?" takes one.
        const size_t inSize = text.size() * sizeof(wchar_t);
        std::string result(inSize, '\0');

        iconv_t cd = iconv_open(d->charsetA.c_str(), "WCHAR_T");
        if (cd == reinterpret_cast<iconv_t>(-1))
            return std::string();

        char* in = const_cast<char*>(reinterpret_cast<const char*>(text.data()));
        size_t inLeft = inSize;
        char* out = result.empty() ? nullptr : &result[0];
        size_t outLeft = result.size();
        bool ok = true;
        while (inLeft > 0) {
            if (iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1))
                break;
            if (errno != EILSEQ || outLeft == 0 || inLeft < sizeof(wchar_t)) {
                ok = false;
                break;
            }
            *out++ = '?';
            --outLeft;
            in += sizeof(wchar_t);
            inLeft -= sizeof(wchar_t);
        }
        if (ok && inSize > 0 && iconv(cd, nullptr, nullptr, &out, &outLeft) == static_cast<size_t>(-1))
            ok = false;
        iconv_close(cd);

        if (!ok)
            return std::string();
        result.resize(result.size() - outLeft);
        return result;
    } catch (...) {
        return std::string();
    }
}
