#ifndef CODESETTABLE_H
#define CODESETTABLE_H

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

// The bytes of the no-break space and of the 134 precomposed Vietnamese
// letters in one code set; one or two bytes, never a zero byte. Entries are
// ordered by character and their bytes lie in constant data: a table has no
// destructor and holds for every call while the library is loaded.
class CodeSetTable
{
public:
    typedef std::pair<wchar_t, std::string_view> Entry;
    static const size_t entryCount = 135;

    size_t size() const { return entryCount; }
    const Entry* begin() const { return entries; }
    const Entry* end() const { return entries + entryCount; }
    // The entry of `letter`; end() when the table has none.
    const Entry* find(wchar_t letter) const;

    Entry entries[entryCount];
};

// Built during static initialisation, read-only afterwards.
namespace codeSetTable {
extern const CodeSetTable tcvn3;
extern const CodeSetTable tcvn3Short;
extern const CodeSetTable tcvn3Low;
extern const CodeSetTable vni;
extern const CodeSetTable vniShort;
extern const CodeSetTable vps;
extern const CodeSetTable viscii;
extern const CodeSetTable vilat;
}

// Units below 128 as one byte each, table characters by the table, any other unit "?".
std::string encodeByTable(const std::wstring& text, const CodeSetTable& table);
// The same over the TCVN3_LOW table, with "A" to "Z" sent as small letters.
std::string encodeByTableLower(const std::wstring& text);

#endif
