#ifndef CODESETTABLE_H
#define CODESETTABLE_H

#include <map>
#include <string>

// The bytes of the no-break space and of the 134 precomposed Vietnamese
// letters in one code set; one or two bytes, never a zero byte.
typedef std::map<wchar_t, std::string> CodeSetTable;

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
