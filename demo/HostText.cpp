/*
 * Converts between UTF-8 and UTF-16 by hand, the way a host passes text to an add-in and reads it
 * back.
 */
#include "demo/HostText.h"

#include <cstdint>

std::u16string hostText(const std::string& utf8)
{
    std::u16string result;
    size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        uint32_t code = lead;
        size_t extra = 0;
        // The lead byte picks how many continuation bytes follow and how many of its own bits
        // count; any byte below 0xC0 is taken as a code point of its own. For example, D0 98 gives
        // 0x10, then (0x10 << 6) | 0x18 = 0x418.
        if (lead >= 0xF0) {
            code = lead & 0x07;
            extra = 3;
        } else if (lead >= 0xE0) {
            code = lead & 0x0F;
            extra = 2;
        } else if (lead >= 0xC0) {
            code = lead & 0x1F;
            extra = 1;
        }
        ++i;
        // The loop stops at the end of the text if continuation bytes are missing.
        for (size_t k = 0; k < extra && i < utf8.size(); ++k, ++i)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
        if (code >= 0x10000) {
            // A value beyond 16 bits is split into a surrogate pair: U+1F600 minus 0x10000 is
            // 0xF600, which gives D83D and DE00.
            code -= 0x10000;
            result.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            result.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            result.push_back(static_cast<char16_t>(code));
        }
    }
    return result;
}

std::string utf8Text(const std::u16string& units)
{
    std::string result;
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t code = units[i];
        // Only a high surrogate followed by a low one is joined; a lone surrogate is written as a
        // three-byte sequence.
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00
            && units[i + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        if (code < 0x80) {
            result.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            // For example, 0x418 becomes D0 98.
            result.push_back(static_cast<char>(0xC0 | (code >> 6)));
            result.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            result.push_back(static_cast<char>(0xE0 | (code >> 12)));
            result.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            result.push_back(static_cast<char>(0xF0 | (code >> 18)));
            result.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            result.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return result;
}

std::string utf8Text(const char16_t* units)
{
    if (!units)
        return std::string();
    return utf8Text(std::u16string(units));
}
