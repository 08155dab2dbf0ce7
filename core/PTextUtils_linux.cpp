/*
 * Implements the Linux text helpers: locale-based lower-casing, local-time formatting, sleeping,
 * graphic filtering and the parenthesised escape form. escapeBytes writes the escaped form and
 * parseEscaped reads it back. unescapeText and unescapeTextTo differ only in the sink they hand to
 * parseEscaped: one grows a string, the other fills a fixed buffer until it is full. The wide
 * escapeText path goes through UTF-8, so each non-ASCII character is escaped as its multi-byte
 * sequence.
 */
#include "core/PTextUtils.h"

#include "core/PString.h"

#include <boost/algorithm/string/case_conv.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cctype>
#include <ctime>
#include <cwchar>
#include <cwctype>
#include <locale>
#include <thread>

namespace {

bool isGraphicAscii(unsigned char byte)
{
    // Same range as the escape rule: these bytes are copied as they stand, and all others go into
    // a parenthesised group.
    return byte >= 0x21 && byte <= 0x7E;
}

void sleepFor(long long seconds, long long nanoseconds)
{
    // Whole seconds and the nanosecond remainder are added into one duration, so each caller
    // splits its count to keep the nanosecond part under one second.
    std::this_thread::sleep_for(std::chrono::seconds(seconds) + std::chrono::nanoseconds(nanoseconds));
}

enum class ParseEnd { Complete, Stopped, Malformed };

// Walks an escaped text and hands each resulting character to sink, which
// answers false to stop the walk. A text that ends inside a group is malformed.
template <class Sink>
ParseEnd parseEscaped(const std::wstring& text, Sink&& sink)
{
    bool inGroup = false;
    // Only slots 0..2 are ever written, so the fourth slot keeps digits zero-terminated for
    // wcstol.
    wchar_t digits[4] = {0, 0, 0, 0};
    int digitCount = 0;
    for (wchar_t c : text) {
        if (!inGroup) {
            if (c == L'(') {
                inGroup = true;
                digitCount = 0;
            } else if (c == L')') {
                // A closing parenthesis outside a group has no opener.
                return ParseEnd::Malformed;
            } else if (!sink(c)) {
                return ParseEnd::Stopped;
            }
            continue;
        }
        if (c == L')') {
            // A group must close after a whole number of three-digit codes: "(01)" is malformed,
            // while "()" yields nothing.
            if (digitCount != 0)
                return ParseEnd::Malformed;
            inGroup = false;
            continue;
        }
        if (!std::iswdigit(static_cast<std::wint_t>(c)))
            return ParseEnd::Malformed;
        digits[digitCount++] = c;
        if (digitCount == 3) {
            digitCount = 0;
            const long number = std::wcstol(digits, nullptr, 10);
            // Each complete three-digit code is emitted at once, so "(065066)" gives two
            // characters, btowc(65) and btowc(66).
            if (!sink(static_cast<wchar_t>(std::btowc(static_cast<int>(number)))))
                return ParseEnd::Stopped;
        }
    }
    // An opening parenthesis with no closer makes the text malformed, even if every character
    // before it was emitted.
    return inGroup ? ParseEnd::Malformed : ParseEnd::Complete;
}

} // namespace

std::string toLowerCopy(const std::string& text)
{
    return boost::algorithm::to_lower_copy(text, std::locale());
}

std::wstring toLowerCopyWide(const std::wstring& text)
{
    return boost::algorithm::to_lower_copy(text, std::locale());
}

std::string currentTimeText(const std::string& format)
{
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    // localtime_r fills the caller's tm, so no shared static struct is touched between threads.
    if (localtime_r(&now, &local) == nullptr)
        return std::string();
    char buffer[256];
    // strftime returns 0 when the result plus its terminator does not fit in 256 bytes, which
    // gives an empty string.
    const size_t length = std::strftime(buffer, sizeof buffer, format.c_str(), &local);
    return std::string(buffer, length);
}

void sleepMilliseconds(int milliseconds)
{
    if (milliseconds <= 0)
        return;
    // Example: 2500 ms sleeps 2 s plus 500,000,000 ns.
    sleepFor(milliseconds / 1000, (milliseconds % 1000) * 1000000LL);
}

void sleepMicroseconds(int microseconds)
{
    if (microseconds <= 0)
        return;
    sleepFor(microseconds / 1000000, (microseconds % 1000000) * 1000LL);
}

void sleepNanoseconds(int nanoseconds)
{
    if (nanoseconds <= 0)
        return;
    sleepFor(nanoseconds / 1000000000, nanoseconds % 1000000000);
}

std::wstring graphicOnly(const wchar_t* text, int count)
{
    std::wstring result;
    if (text == nullptr || count <= 0)
        return result;
    for (int i = 0; i < count; ++i) {
        // wctob gives EOF for characters with no single-byte form in the current locale; those are
        // dropped along with the non-graphic ones.
        const int byte = std::wctob(static_cast<std::wint_t>(text[i]));
        if (byte != EOF && std::isgraph(byte))
            result.push_back(text[i]);
    }
    return result;
}

std::wstring graphicOnly(const std::wstring& text)
{
    return graphicOnly(text.data(), static_cast<int>(text.size()));
}

std::string escapeBytes(const char* data, int size)
{
    std::string result;
    if (data == nullptr || size <= 0)
        return result;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(data);
    int i = 0;
    while (i < size) {
        if (isGraphicAscii(bytes[i])) {
            result.push_back(static_cast<char>(bytes[i]));
            ++i;
            continue;
        }
        result.push_back('(');
        // Consumes the whole run of other bytes into one group: 'A', 0x0A, 0x0D, 'B' becomes
        // "A(010013)B".
        while (i < size && !isGraphicAscii(bytes[i])) {
            char digits[4];
            // A byte is at most 255, so %03u always yields three digits and fits the four-byte
            // buffer with its terminator.
            std::snprintf(digits, sizeof digits, "%03u", static_cast<unsigned>(bytes[i]));
            result.append(digits, 3);
            ++i;
        }
        result.push_back(')');
    }
    return result;
}

std::string escapeBytes(const std::string& data)
{
    return escapeBytes(data.data(), static_cast<int>(data.size()));
}

std::wstring escapeText(const std::wstring& text)
{
    // The escaped form contains only printable ASCII bytes, which is what fromUtf8 receives here.
    return fromUtf8(escapeBytes(toUtf8(text)));
}

std::wstring escapeText(const wchar_t* text, int count)
{
    if (text == nullptr || count <= 0)
        return std::wstring();
    return escapeText(std::wstring(text, static_cast<size_t>(count)));
}

std::wstring unescapeText(const std::wstring& text)
{
    std::wstring result;
    if (text.empty())
        return result;
    const ParseEnd end = parseEscaped(text, [&result](wchar_t c) {
        result.push_back(c);
        return true;
    });
    // Characters gathered before the fault are discarded.
    if (end == ParseEnd::Malformed)
        return std::wstring();
    return result;
}

int unescapeTextTo(wchar_t* out, const std::wstring& text, int capacity)
{
    if (out == nullptr || text.empty() || capacity < 1)
        return 0;
    int count = 0;
    const ParseEnd end = parseEscaped(text, [out, capacity, &count](wchar_t c) {
        out[count++] = c;
        // Answering false once count reaches capacity stops the walk before any write past the
        // buffer, and the rest of the text is then not checked. Example: capacity 2 with "abc"
        // writes 'a' and 'b' and returns 2.
        return count < capacity;
    });
    if (end == ParseEnd::Malformed)
        std::fill(out, out + capacity, L'\0');
    return count;
}
