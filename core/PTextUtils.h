#ifndef PTEXTUTILS_H
#define PTEXTUTILS_H

#include <string>

// Small text, time and byte helpers (Linux builds only).
//
// Escaped form of bytes: a byte 0x21..0x7E stands for itself; every maximal
// run of other bytes becomes "(" + each byte as three decimal digits + ")".
// Example: bytes 'A', ' ', 'B' -> "A(032)B".

// Lower-case copies with the ctype facet of the global locale.
std::string toLowerCopy(const std::string& text);
std::wstring toLowerCopyWide(const std::wstring& text);

// The current local time formatted with strftime; empty when the result
// would exceed 255 bytes or is empty. Safe to call from several threads.
std::string currentTimeText(const std::string& format);

// Sleep the calling thread; a count of zero or less returns at once.
void sleepMilliseconds(int milliseconds);
void sleepMicroseconds(int microseconds);
void sleepNanoseconds(int nanoseconds);

// The characters whose single-byte form is graphic (isgraph).
std::wstring graphicOnly(const wchar_t* text, int count);
std::wstring graphicOnly(const std::wstring& text);

// Escapes raw bytes.
std::string escapeBytes(const char* data, int size);
std::string escapeBytes(const std::string& data);

// Escapes the UTF-8 bytes of a wide text.
std::wstring escapeText(const std::wstring& text);
std::wstring escapeText(const wchar_t* text, int count);

// Parses an escaped text; each three-digit number n becomes btowc(n).
// A malformed text gives an empty result.
std::wstring unescapeText(const std::wstring& text);

// Parses an escaped text into out, at most capacity characters, without a
// terminator. Returns the number of characters written. On a malformed text
// the whole buffer (capacity characters) is zeroed and the count of
// characters written before the fault is returned.
int unescapeTextTo(wchar_t* out, const std::wstring& text, int capacity);

#endif
