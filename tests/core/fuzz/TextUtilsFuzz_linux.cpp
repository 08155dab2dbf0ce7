// Fuzz target: the escaped-text parsers and the text helpers of PTextUtils.
// The fixed-capacity parser writes into a heap block of exactly its capacity,
// so that a write past it is caught.

#include "core/PTextUtils.h"

#include "core/fuzz/FuzzText.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const int capacity = input.ConsumeIntegralInRange<int>(-1, 80);
    const std::string bytes = input.ConsumeRemainingBytesAsString();
    const std::wstring text = fuzzWideText(bytes);

    const std::wstring parsed = unescapeText(text);

    // No capacity: one cell that must stay untouched.
    const size_t cells = static_cast<size_t>(std::max(capacity, 0));
    std::unique_ptr<wchar_t[]> buffer(new wchar_t[cells ? cells : 1]);
    std::fill(buffer.get(), buffer.get() + (cells ? cells : 1), L'#');
    const int written = unescapeTextTo(buffer.get(), text, capacity);
    if (written < 0 || static_cast<size_t>(written) > cells || (cells == 0 && buffer[0] != L'#'))
        std::abort();
    // A text that parses as a whole fills the buffer with its first characters.
    if (!parsed.empty()) {
        if (static_cast<size_t>(written) != std::min(parsed.size(), cells)
            || !std::equal(buffer.get(), buffer.get() + written, parsed.begin()))
            std::abort();
    }

    // Escaping bytes without parentheses gives a text that parses, and ASCII
    // comes back unchanged.
    const bool plain = std::none_of(bytes.begin(), bytes.end(), [](char c) { return c == '(' || c == ')'; });
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
    const std::string escaped = escapeBytes(bytes);
    const std::wstring back = unescapeText(std::wstring(escaped.begin(), escaped.end()));
    if (plain && !bytes.empty() && back.empty())
        std::abort();
    if (plain && ascii && back != std::wstring(bytes.begin(), bytes.end()))
        std::abort();

    escapeText(text);
    escapeText(text.data(), static_cast<int>(text.size()));
    graphicOnly(text);
    toLowerCopy(bytes);
    toLowerCopyWide(text);
    currentTimeText(bytes);
    return 0;
}
