/*
 * Implements the copy-on-write wide string. Each constructor turns its input into a std::wstring,
 * and recordOf stores it, sharing the one empty record when the text is empty. Readers go through
 * constData() and never copy. Writers (append, and the non-const at, [], begin and end) go through
 * data(), which first gives this string a record of its own. UTF-8 conversion runs through
 * convertUtf in both directions. The host-string helpers map units one for one.
 */
#include "core/PString.h"

#include <boost/locale/utf.hpp>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <cstdint>
#include <iterator>
#include <stdexcept>

namespace {

// A length of 0 selects the terminated form, so (text, 0) reads up to the first 0 unit. A null
// pointer gives an empty text.
std::wstring wideFrom(const wchar_t* text, size_t length)
{
    if (!text)
        return std::wstring();
    return length == 0 ? std::wstring(text) : std::wstring(text, length);
}

// Applies the same length rule to bytes; a null pointer counts as 0 bytes and so gives an empty
// string.
size_t bytesIn(const char* text, size_t length)
{
    if (!text)
        return 0;
    return length == 0 ? std::strlen(text) : length;
}

std::string repeated(char c, int count)
{
    // A negative count throws before any record is made; a count of 0 gives empty text, which
    // shares the empty record.
    if (count < 0)
        throw std::length_error("PString: negative count");
    return std::string(static_cast<size_t>(count), c);
}

// UTF conversion that drops what forms no valid character: an invalid or
// cut-off sequence, a surrogate value, an unpaired surrogate. Only the unit
// that starts the bad sequence is dropped; decoding resumes at the next unit,
// so a valid character right after it is kept.
template <class Out, class In>
std::basic_string<Out> convertUtf(const In* input, size_t size)
{
    namespace utf = boost::locale::utf;
    std::basic_string<Out> output;
    // Reserves one output unit per input unit. Going from wide text to UTF-8, a character may need
    // up to four bytes, so the string can still grow.
    output.reserve(size);
    const In* position = input;
    const In* const end = position + size;
    while (position != end) {
        const In* const start = position;
        const utf::code_point c = utf::utf_traits<In>::decode(position, end);
        if (c == utf::illegal || c == utf::incomplete) {
            // Example: the bytes C3 41. C3 opens a two-byte sequence, but 41 is no continuation
            // byte, so only C3 is dropped and 41 decodes as "A".
            position = start + 1;
            continue;
        }
        utf::utf_traits<Out>::encode(c, std::back_inserter(output));
    }
    return output;
}

bool unitLess(wchar_t a, wchar_t b)
{
    // Compares units as unsigned 32-bit values, so the order follows the unit value whether
    // wchar_t is signed or not.
    return static_cast<uint32_t>(a) < static_cast<uint32_t>(b);
}

// An empty text shares the one empty record.
std::shared_ptr<PStringPrivate> recordOf(std::wstring&& text)
{
    if (text.empty())
        return sharedEmptyRecord<PStringPrivate>();
    return std::make_shared<PStringPrivate>(std::move(text));
}

} // namespace

PString::PString()
    : d(sharedEmptyRecord<PStringPrivate>())
{
}

// Invalid UTF-8 bytes are dropped here, not stored.
PString::PString(const char* utf8, size_t length)
    : d(recordOf(convertUtf<wchar_t>(utf8, bytesIn(utf8, length))))
{
}

// Decodes the whole std::string, so embedded 0 bytes stay in the text as 0 units.
PString::PString(const std::string& utf8)
    : d(recordOf(fromUtf8(utf8)))
{
}

PString::PString(const wchar_t* text, size_t length)
    : d(recordOf(wideFrom(text, length)))
{
}

PString::PString(const std::wstring& text)
    : d(recordOf(std::wstring(text)))
{
}

PString::PString(std::wstring&& text)
    : d(recordOf(std::move(text)))
{
}

// PString('a', 3) gives "aaa". PString('\xE9', 2) gives empty text: the first E9 has no
// continuation byte and is dropped, and the lone second one is cut off and dropped too.
PString::PString(char c, int count)
    : d(recordOf(fromUtf8(repeated(c, count))))
{
}

// The copy shares the record; no text is copied until one side writes.
PString::PString(const PString& other)
    : d(other.d)
{
}

PString& PString::operator=(const PString& other)
{
    d = other.d;
    return *this;
}

PString::~PString()
{
}

size_t PString::length() const
{
    return d.constData()->text.size();
}

bool PString::isEmpty() const
{
    return d.constData()->text.empty();
}

std::string PString::toStdString() const
{
    return toUtf8(d.constData()->text);
}

std::wstring PString::toStdWString() const
{
    return d.constData()->text;
}

int PString::indexOf(const PString& what, int from) const
{
    // Positions count wchar_t units: "abcabc".indexOf("c", 3) gives 5. An empty `what` is found at
    // `from` whenever from is at most length(), so contains() of an empty string is true.
    const size_t found = d.constData()->text.find(what.d.constData()->text, static_cast<size_t>(from));
    return found == std::wstring::npos ? -1 : static_cast<int>(found);
}

bool PString::contains(const PString& what) const
{
    return indexOf(what, 0) >= 0;
}

size_t PString::hash() const
{
    // Equal texts hash equally, which keeps std::hash<PString> consistent with ==.
    return std::hash<std::wstring>()(d.constData()->text);
}

bool PString::operator<(const PString& other) const
{
    const std::wstring& a = d.constData()->text;
    const std::wstring& b = other.d.constData()->text;
    // Orders by unit value, and a prefix sorts first: "ab" < "abc".
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), unitLess);
}

bool PString::operator==(const PString& other) const
{
    return d.constData()->text == other.d.constData()->text;
}

bool PString::operator!=(const PString& other) const
{
    return !(*this == other);
}

PString PString::operator+(const PString& other) const
{
    // Builds a new string; neither operand is changed.
    return PString(d.constData()->text + other.d.constData()->text);
}

PString& PString::append(const PString& other)
{
    // Keep the other text's record alive while ours is unshared: `other` may be *this.
    const std::shared_ptr<PStringPrivate> source = other.d.constData();
    // When `other` shares this record (including `other` being *this), `source` raises the use
    // count. data() therefore copies the text, and target never aliases source.
    // "ab".append(itself) gives "abab".
    const std::shared_ptr<PStringPrivate> target = d.data();
    target->text.append(source->text);
    return *this;
}

wchar_t& PString::at(int index)
{
    // std::wstring::at checks the bound and throws std::out_of_range. A negative index turns into
    // a huge size and throws as well.
    return d.data()->text.at(static_cast<size_t>(index));
}

const wchar_t& PString::at(int index) const
{
    return d.constData()->text.at(static_cast<size_t>(index));
}

wchar_t& PString::operator[](int index)
{
    // Unchecked, so the index must lie in [0, length()].
    return d.data()->text[static_cast<size_t>(index)];
}

const wchar_t& PString::operator[](int index) const
{
    return d.constData()->text[static_cast<size_t>(index)];
}

PString::iterator PString::begin()
{
    // begin() and then end() point into one text: the first call unshares the record, and the
    // second finds it already owned.
    return d.data()->text.begin();
}

PString::iterator PString::end()
{
    return d.data()->text.end();
}

PString::const_iterator PString::begin() const
{
    // Const overloads never unshare. A non-const PString picks the writing overload even when it
    // only reads.
    return d.constData()->text.begin();
}

PString::const_iterator PString::end() const
{
    return d.constData()->text.end();
}

PString::reverse_iterator PString::rbegin()
{
    return d.data()->text.rbegin();
}

PString::reverse_iterator PString::rend()
{
    return d.data()->text.rend();
}

PString::const_reverse_iterator PString::rbegin() const
{
    return d.constData()->text.rbegin();
}

PString::const_reverse_iterator PString::rend() const
{
    return d.constData()->text.rend();
}

PString PString::format(const char* fmt, ...)
{
    if (!fmt)
        return PString();

    va_list args;
    va_start(args, fmt);
    va_list measureArgs;
    va_copy(measureArgs, args);
    // A null buffer makes vsnprintf only count bytes. A va_list cannot be read twice, so a copy is
    // used up measuring and the original is used writing.
    const int length = std::vsnprintf(nullptr, 0, fmt, measureArgs);
    va_end(measureArgs);

    std::string bytes;
    // A length of 0 or a negative one (a format failure) leaves `bytes` empty and gives an empty
    // string. Example: format("%d", 42) measures 2, fills a 3-byte buffer with "42" and its
    // terminator, and is cut back to 2.
    if (length > 0) {
        // One byte more for the terminator vsnprintf writes, so the last
        // character of the text is kept; the terminator is cut off after.
        bytes.assign(static_cast<size_t>(length) + 1, '\0');
        std::vsnprintf(&bytes[0], bytes.size(), fmt, args);
        bytes.resize(static_cast<size_t>(length));
    }
    va_end(args);
    // Bytes that %s brings in and that are not valid UTF-8 are dropped here.
    return PString(bytes);
}

std::string toUtf8(const std::wstring& text)
{
    return convertUtf<char>(text.data(), text.size());
}

std::wstring fromUtf8(const std::string& text)
{
    return convertUtf<wchar_t>(text.data(), text.size());
}

std::u16string toHostString(const std::wstring& text)
{
    std::u16string host(text.size(), u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        host[i] = static_cast<char16_t>(static_cast<uint32_t>(text[i]) & 0xFFFFu);
    return host;
}

std::wstring fromHostString(const char16_t* text, int length)
{
    // The length is checked before the pointer, so (nullptr, -1) throws too.
    if (length < 0)
        throw std::length_error("fromHostString: negative length");
    if (!text)
        return std::wstring();
    const size_t units = length == 0 ? std::char_traits<char16_t>::length(text) : static_cast<size_t>(length);
    std::wstring wide(units, L'\0');
    for (size_t i = 0; i < units; ++i)
        wide[i] = static_cast<wchar_t>(static_cast<uint16_t>(text[i]));
    return wide;
}

std::wstring fromHostString(const std::u16string& text)
{
    std::wstring wide(text.size(), L'\0');
    for (size_t i = 0; i < text.size(); ++i)
        wide[i] = static_cast<wchar_t>(static_cast<uint16_t>(text[i]));
    return wide;
}
