#include "core/PEncoding.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

bool PEncoding::canEncode(const std::wstring&) const
{
    return d->id > 0 && d->codePage > 0;
}

bool PEncoding::canDecode(const std::string&) const
{
    return d->id > 0 && d->codePage > 0;
}

// Converts up to the first NUL unit. Characters the code page lacks get the
// platform's best-fit or default character.
std::string PEncoding::encode(const std::wstring& text) const
{
    try {
        if (!canEncode(text))
            return std::string();
        const UINT codePage = static_cast<UINT>(d->codePage);
        const int size = WideCharToMultiByte(codePage, 0, text.c_str(), -1,
                                             nullptr, 0, nullptr, nullptr);
        if (size <= 0)
            return std::string();
        std::string result(static_cast<size_t>(size), '\0');
        const int written = WideCharToMultiByte(codePage, 0, text.c_str(), -1,
                                                &result[0], size, nullptr, nullptr);
        if (written <= 0)
            return std::string();
        result.resize(static_cast<size_t>(size) - 1);  // the terminator is not sent
        return result;
    } catch (...) {
        return std::string();
    }
}
