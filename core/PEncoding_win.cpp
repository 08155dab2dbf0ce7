#include "core/PEncoding.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

bool PEncoding::canEncode(const std::wstring&) const
{
    return d->id > 0 && d->codePage > 0;
}

bool PEncoding::canDecode(const std::string&) const
{
    return d->id > 0 && d->codePage > 0;
}

// Converts up to the first NUL unit. Characters the code page lacks get the
// platform's best-fit or default character. A code page the system does not
// know, or a conversion it fails, is thrown.
std::string PEncoding::convertCodePage(const std::wstring& text) const
{
    const UINT codePage = static_cast<UINT>(d->codePage);
    const auto raiseFailed = [this](DWORD error) {
        if (error == ERROR_INVALID_PARAMETER)  // the code page is the only value that varies
            raiseUnconvertible("the system has no code page " + std::to_string(d->codePage));
        raiseUnconvertible("WideCharToMultiByte failed (error " + std::to_string(error) + ")");
    };
    const int size = WideCharToMultiByte(codePage, 0, text.c_str(), -1,
                                         nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        raiseFailed(GetLastError());
    std::string result(static_cast<size_t>(size), '\0');
    const int written = WideCharToMultiByte(codePage, 0, text.c_str(), -1,
                                            &result[0], size, nullptr, nullptr);
    if (written <= 0)
        raiseFailed(GetLastError());
    result.resize(static_cast<size_t>(size) - 1);  // the terminator is not sent
    return result;
}
