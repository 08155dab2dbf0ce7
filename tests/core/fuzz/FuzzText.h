#ifndef TESTS_CORE_FUZZ_FUZZTEXT_H
#define TESTS_CORE_FUZZ_FUZZTEXT_H

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// Wide text from fuzz bytes, so that short inputs reach every kind of unit:
// a byte below 0x80 is that unit; 0x80..0xFE takes the next two bytes as a
// 16-bit unit (surrogates and NUL included); 0xFF takes the next four bytes
// as a raw 32-bit value (beyond U+10FFFF, negative). A cut-off unit is dropped.
inline std::wstring fuzzWideText(const uint8_t* data, size_t size)
{
    std::wstring text;
    size_t i = 0;
    while (i < size) {
        const uint8_t lead = data[i++];
        if (lead < 0x80) {
            text.push_back(static_cast<wchar_t>(lead));
        } else if (lead < 0xFF) {
            if (size - i < 2)
                break;
            text.push_back(static_cast<wchar_t>(data[i] | (data[i + 1] << 8)));
            i += 2;
        } else {
            if (size - i < 4)
                break;
            uint32_t raw = 0;
            std::memcpy(&raw, data + i, 4);
            wchar_t unit = 0;
            std::memcpy(&unit, &raw, sizeof unit < 4 ? sizeof unit : 4);
            text.push_back(unit);
            i += 4;
        }
    }
    return text;
}

inline std::wstring fuzzWideText(const std::string& bytes)
{
    return fuzzWideText(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

#endif // TESTS_CORE_FUZZ_FUZZTEXT_H
