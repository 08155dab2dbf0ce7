#ifndef PSTRING_H
#define PSTRING_H

#include "core/PSharedDataPtr.h"

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

class PStringPrivate
{
public:
    PStringPrivate() {}
    explicit PStringPrivate(const std::wstring& value)
        : text(value)
    {
    }
    explicit PStringPrivate(std::wstring&& value)
        : text(std::move(value))
    {
    }
    PStringPrivate(const PStringPrivate& other)
        : text(other.text)
    {
    }

    std::wstring text;
};

// Wide text shared copy-on-write. Lengths and positions count wchar_t units
// (UTF-16 on Windows, UTF-32 on Linux).
class PString
{
public:
    typedef std::wstring::iterator iterator;
    typedef std::wstring::const_iterator const_iterator;
    typedef std::wstring::reverse_iterator reverse_iterator;
    typedef std::wstring::const_reverse_iterator const_reverse_iterator;

    PString();
    // UTF-8 bytes; a length of 0 reads up to the terminating 0 byte.
    PString(const char* utf8, size_t length = 0);
    PString(const std::string& utf8);
    // Wide units copied as they are; a length of 0 reads up to the terminating 0.
    PString(const wchar_t* text, size_t length = 0);
    PString(const std::wstring& text);
    PString(std::wstring&& text);
    // `count` copies of `c`, decoded as UTF-8.
    PString(char c, int count);
    PString(const PString& other);
    PString& operator=(const PString& other);
    virtual ~PString();

    size_t length() const;
    bool isEmpty() const;
    std::string toStdString() const;
    std::wstring toStdWString() const;

    int indexOf(const PString& what, int from = 0) const;
    bool contains(const PString& what) const;
    size_t hash() const;

    bool operator<(const PString& other) const;
    bool operator==(const PString& other) const;
    bool operator!=(const PString& other) const;
    PString operator+(const PString& other) const;

    PString& append(const PString& other);

    // Writing forms unshare the text first; the reference or iterator is valid
    // until the text is next copied, assigned or changed.
    wchar_t& at(int index);
    const wchar_t& at(int index) const;
    wchar_t& operator[](int index);
    const wchar_t& operator[](int index) const;

    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;
    reverse_iterator rbegin();
    reverse_iterator rend();
    const_reverse_iterator rbegin() const;
    const_reverse_iterator rend() const;

    // printf-style; the result bytes are read as UTF-8.
    static PString format(const char* fmt, ...);

private:
    PSharedDataPtr<PStringPrivate> d;
};

// UTF-8 <-> wide text; invalid input is skipped.
std::string toUtf8(const std::wstring& text);
std::wstring fromUtf8(const std::string& text);

// Wide text <-> the host's 16-bit units, one unit for one unit.
// Linux keeps the low 16 bits of each unit going out and zero-extends coming in.
std::u16string toHostString(const std::wstring& text);
// A length of 0 reads up to the terminating 0 unit.
std::wstring fromHostString(const char16_t* text, int length = 0);
std::wstring fromHostString(const std::u16string& text);

namespace std {
template <>
struct hash<PString>
{
    size_t operator()(const PString& text) const
    {
        return text.hash();
    }
};
}

#endif // PSTRING_H
