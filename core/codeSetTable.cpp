#include "core/codeSetTable.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <locale>

namespace {

struct Row
{
    wchar_t letter;
    const char* tcvn3;
    const char* vni;
    const char* vps;
    const char* viscii;
};

const Row rows[] = {
    {0x00A0, "\xA0", "\xA0", "\xA0", "\xA0"},  // no-break space
    {0x00C0, "\x41\xB5", "\x41\xD8", "\x80", "\xC0"},  // À
    {0x00C1, "\x41\xB8", "\x41\xD9", "\xC1", "\xC1"},  // Á
    {0x00C2, "\xA2", "\x41\xC2", "\xC2", "\xC2"},  // Â
    {0x00C3, "\x41\xB7", "\x41\xD5", "\x82", "\xC3"},  // Ã
    {0x00C8, "\x45\xCC", "\x45\xD8", "\xD7", "\xC8"},  // È
    {0x00C9, "\x45\xD0", "\x45\xD9", "\xC9", "\xC9"},  // É
    {0x00CA, "\xA3", "\x45\xC2", "\xCA", "\xCA"},  // Ê
    {0x00CC, "\x49\xD7", "\xCC", "\xB5", "\xCC"},  // Ì
    {0x00CD, "\x49\xDD", "\xCD", "\xB4", "\xCD"},  // Í
    {0x00D2, "\x4F\xDF", "\x4F\xD8", "\xBC", "\xD2"},  // Ò
    {0x00D3, "\x4F\xE3", "\x4F\xD9", "\xB9", "\xD3"},  // Ó
    {0x00D4, "\xA4", "\x4F\xC2", "\xD4", "\xD4"},  // Ô
    {0x00D5, "\x4F\xE2", "\x4F\xD5", "\xBE", "\xA0"},  // Õ
    {0x00D9, "\x55\xEF", "\x55\xD8", "\xA8", "\xD9"},  // Ù
    {0x00DA, "\x55\xF3", "\x55\xD9", "\xDA", "\xDA"},  // Ú
    {0x00DD, "\x59\xFD", "\x59\xD9", "\xDD", "\xDD"},  // Ý
    {0x00E0, "\xB5", "\x61\xF8", "\xE0", "\xE0"},  // à
    {0x00E1, "\xB8", "\x61\xF9", "\xE1", "\xE1"},  // á
    {0x00E2, "\xA9", "\x61\xE2", "\xE2", "\xE2"},  // â
    {0x00E3, "\xB7", "\x61\xF5", "\xE3", "\xE3"},  // ã
    {0x00E8, "\xCC", "\x65\xF8", "\xE8", "\xE8"},  // è
    {0x00E9, "\xD0", "\x65\xF9", "\xE9", "\xE9"},  // é
    {0x00EA, "\xAA", "\x65\xE2", "\xEA", "\xEA"},  // ê
    {0x00EC, "\xD7", "\xEC", "\xEC", "\xEC"},  // ì
    {0x00ED, "\xDD", "\xED", "\xED", "\xED"},  // í
    {0x00F2, "\xDF", "\x6F\xF8", "\xF2", "\xF2"},  // ò
    {0x00F3, "\xE3", "\x6F\xF9", "\xF3", "\xF3"},  // ó
    {0x00F4, "\xAB", "\x6F\xE2", "\xF4", "\xF4"},  // ô
    {0x00F5, "\xE2", "\x6F\xF5", "\xF5", "\xF5"},  // õ
    {0x00F9, "\xEF", "\x75\xF8", "\xF9", "\xF9"},  // ù
    {0x00FA, "\xF3", "\x75\xF9", "\xFA", "\xFA"},  // ú
    {0x00FD, "\xFD", "\x79\xF9", "\x9A", "\xFD"},  // ý
    {0x0102, "\xA1", "\x41\xCA", "\x88", "\xC5"},  // Ă
    {0x0103, "\xA8", "\x61\xEA", "\xE6", "\xE5"},  // ă
    {0x0110, "\xA7", "\xD1", "\xF1", "\xD0"},  // Đ
    {0x0111, "\xAE", "\xF1", "\xC7", "\xF0"},  // đ
    {0x0128, "\x49\xDC", "\xD3", "\xB8", "\xCE"},  // Ĩ
    {0x0129, "\xDC", "\xF3", "\xEF", "\xEE"},  // ĩ
    {0x0168, "\x55\xF2", "\x55\xD5", "\xAC", "\x9D"},  // Ũ
    {0x0169, "\xF2", "\x75\xF5", "\xDB", "\xFB"},  // ũ
    {0x01A0, "\xA5", "\xD4", "\xF7", "\xB4"},  // Ơ
    {0x01A1, "\xAC", "\xF4", "\xD6", "\xBD"},  // ơ
    {0x01AF, "\xA6", "\xD6", "\xD0", "\xBF"},  // Ư
    {0x01B0, "\xAD", "\xF6", "\xDC", "\xDF"},  // ư
    {0x1EA0, "\x41\xB9", "\x41\xCF", "\x02", "\x80"},  // Ạ
    {0x1EA1, "\xB9", "\x61\xEF", "\xE5", "\xD5"},  // ạ
    {0x1EA2, "\x41\xB6", "\x41\xDB", "\x81", "\xC4"},  // Ả
    {0x1EA3, "\xB6", "\x61\xFB", "\xE4", "\xE4"},  // ả
    {0x1EA4, "\xA2\xCA", "\x41\xC1", "\x83", "\x84"},  // Ấ
    {0x1EA5, "\xCA", "\x61\xE1", "\xC3", "\xA4"},  // ấ
    {0x1EA6, "\xA2\xC7", "\x41\xC0", "\x84", "\x85"},  // Ầ
    {0x1EA7, "\xC7", "\x61\xE0", "\xC0", "\xA5"},  // ầ
    {0x1EA8, "\xA2\xC8", "\x41\xC5", "\x85", "\x86"},  // Ẩ
    {0x1EA9, "\xC8", "\x61\xE5", "\xC4", "\xA6"},  // ẩ
    {0x1EAA, "\xA2\xC9", "\x41\xC3", "\x1C", "\x06"},  // Ẫ
    {0x1EAB, "\xC9", "\x61\xE3", "\xC5", "\xE7"},  // ẫ
    {0x1EAC, "\xA2\xCB", "\x41\xC4", "\x03", "\x87"},  // Ậ
    {0x1EAD, "\xCB", "\x61\xE4", "\xC6", "\xA7"},  // ậ
    {0x1EAE, "\xA1\xBE", "\x41\xC9", "\x8D", "\x81"},  // Ắ
    {0x1EAF, "\xBE", "\x61\xE9", "\xA1", "\xA1"},  // ắ
    {0x1EB0, "\xA1\xBB", "\x41\xC8", "\x8E", "\x82"},  // Ằ
    {0x1EB1, "\xBB", "\x61\xE8", "\xA2", "\xA2"},  // ằ
    {0x1EB2, "\xA1\xBC", "\x41\xDA", "\x8F", "\x02"},  // Ẳ
    {0x1EB3, "\xBC", "\x61\xFA", "\xA3", "\xC6"},  // ẳ
    {0x1EB4, "\xA1\xBD", "\x41\xDC", "\xF0", "\x05"},  // Ẵ
    {0x1EB5, "\xBD", "\x61\xFC", "\xA4", "\xC7"},  // ẵ
    {0x1EB6, "\xA1\xC6", "\x41\xCB", "\x04", "\x83"},  // Ặ
    {0x1EB7, "\xC6", "\x61\xEB", "\xA5", "\xA3"},  // ặ
    {0x1EB8, "\x45\xD1", "\x45\xCF", "\x05", "\x89"},  // Ẹ
    {0x1EB9, "\xD1", "\x65\xEF", "\xCB", "\xA9"},  // ẹ
    {0x1EBA, "\x45\xCE", "\x45\xDB", "\xDE", "\xCB"},  // Ẻ
    {0x1EBB, "\xCE", "\x65\xFB", "\xC8", "\xEB"},  // ẻ
    {0x1EBC, "\x45\xCF", "\x45\xD5", "\xFE", "\x88"},  // Ẽ
    {0x1EBD, "\xCF", "\x65\xF5", "\xEB", "\xA8"},  // ẽ
    {0x1EBE, "\xA3\xD5", "\x45\xC1", "\x90", "\x8A"},  // Ế
    {0x1EBF, "\xD5", "\x65\xE1", "\x89", "\xAA"},  // ế
    {0x1EC0, "\xA3\xD2", "\x45\xC0", "\x93", "\x8B"},  // Ề
    {0x1EC1, "\xD2", "\x65\xE0", "\x8A", "\xAB"},  // ề
    {0x1EC2, "\xA3\xD3", "\x45\xC5", "\x94", "\x8C"},  // Ể
    {0x1EC3, "\xD3", "\x65\xE5", "\x8B", "\xAC"},  // ể
    {0x1EC4, "\xA3\xD4", "\x45\xC3", "\x95", "\x8D"},  // Ễ
    {0x1EC5, "\xD4", "\x65\xE3", "\xCD", "\xAD"},  // ễ
    {0x1EC6, "\xA3\xD6", "\x45\xC4", "\x06", "\x8E"},  // Ệ
    {0x1EC7, "\xD6", "\x65\xE4", "\x8C", "\xAE"},  // ệ
    {0x1EC8, "\x49\xD8", "\xC6", "\xB7", "\x9B"},  // Ỉ
    {0x1EC9, "\xD8", "\xE6", "\xCC", "\xEF"},  // ỉ
    {0x1ECA, "\x49\xDE", "\xD2", "\x10", "\x98"},  // Ị
    {0x1ECB, "\xDE", "\xF2", "\xCE", "\xB8"},  // ị
    {0x1ECC, "\x4F\xE4", "\x4F\xCF", "\x11", "\x9A"},  // Ọ
    {0x1ECD, "\xE4", "\x6F\xEF", "\x86", "\xF7"},  // ọ
    {0x1ECE, "\x4F\xE1", "\x4F\xDB", "\xBD", "\x99"},  // Ỏ
    {0x1ECF, "\xE1", "\x6F\xFB", "\xD5", "\xF6"},  // ỏ
    {0x1ED0, "\xA4\xE8", "\x4F\xC1", "\x96", "\x8F"},  // Ố
    {0x1ED1, "\xE8", "\x6F\xE1", "\xD3", "\xAF"},  // ố
    {0x1ED2, "\xA4\xE5", "\x4F\xC0", "\x97", "\x90"},  // Ồ
    {0x1ED3, "\xE5", "\x6F\xE0", "\xD2", "\xB0"},  // ồ
    {0x1ED4, "\xA4\xE6", "\x4F\xC5", "\x98", "\x91"},  // Ổ
    {0x1ED5, "\xE6", "\x6F\xE5", "\xB0", "\xB1"},  // ổ
    {0x1ED6, "\xA4\xE7", "\x4F\xC3", "\x99", "\x92"},  // Ỗ
    {0x1ED7, "\xE7", "\x6F\xE3", "\x87", "\xB2"},  // ỗ
    {0x1ED8, "\xA4\xE9", "\x4F\xC4", "\x12", "\x93"},  // Ộ
    {0x1ED9, "\xE9", "\x6F\xE4", "\xB6", "\xB5"},  // ộ
    {0x1EDA, "\xA5\xED", "\xD4\xD9", "\x9D", "\x95"},  // Ớ
    {0x1EDB, "\xED", "\xF4\xF9", "\xA7", "\xBE"},  // ớ
    {0x1EDC, "\xA5\xEA", "\xD4\xD8", "\x9E", "\x96"},  // Ờ
    {0x1EDD, "\xEA", "\xF4\xF8", "\xA9", "\xB6"},  // ờ
    {0x1EDE, "\xA5\xEB", "\xD4\xDB", "\x9F", "\x97"},  // Ở
    {0x1EDF, "\xEB", "\xF4\xFB", "\xAA", "\xB7"},  // ở
    {0x1EE0, "\xA5\xEC", "\xD4\xD5", "\xA6", "\xB3"},  // Ỡ
    {0x1EE1, "\xEC", "\xF4\xF5", "\xAB", "\xDE"},  // ỡ
    {0x1EE2, "\xA5\xEE", "\xD4\xCF", "\x13", "\x94"},  // Ợ
    {0x1EE3, "\xEE", "\xF4\xEF", "\xAE", "\xFE"},  // ợ
    {0x1EE4, "\x55\xF4", "\x55\xCF", "\x14", "\x9E"},  // Ụ
    {0x1EE5, "\xF4", "\x75\xEF", "\xF8", "\xF8"},  // ụ
    {0x1EE6, "\x55\xF1", "\x55\xDB", "\xD1", "\x9C"},  // Ủ
    {0x1EE7, "\xF1", "\x75\xFB", "\xFB", "\xFC"},  // ủ
    {0x1EE8, "\xA6\xF8", "\xD6\xD9", "\xAD", "\xBA"},  // Ứ
    {0x1EE9, "\xF8", "\xF6\xF9", "\xD9", "\xD1"},  // ứ
    {0x1EEA, "\xA6\xF5", "\xD6\xD8", "\xAF", "\xBB"},  // Ừ
    {0x1EEB, "\xF5", "\xF6\xF8", "\xD8", "\xD7"},  // ừ
    {0x1EEC, "\xA6\xF6", "\xD6\xDB", "\xB1", "\xBC"},  // Ử
    {0x1EED, "\xF6", "\xF6\xFB", "\xBA", "\xD8"},  // ử
    {0x1EEE, "\xA6\xF7", "\xD6\xD5", "\x1D", "\xFF"},  // Ữ
    {0x1EEF, "\xF7", "\xF6\xF5", "\xBB", "\xE6"},  // ữ
    {0x1EF0, "\xA6\xF9", "\xD6\xCF", "\x15", "\xB9"},  // Ự
    {0x1EF1, "\xF9", "\xF6\xEF", "\xBF", "\xF1"},  // ự
    {0x1EF2, "\x59\xFA", "\x59\xD8", "\xB2", "\x9F"},  // Ỳ
    {0x1EF3, "\xFA", "\x79\xF8", "\xFF", "\xCF"},  // ỳ
    {0x1EF4, "\x59\xFE", "\xCE", "\x19", "\x1E"},  // Ỵ
    {0x1EF5, "\xFE", "\xEE", "\x9C", "\xDC"},  // ỵ
    {0x1EF6, "\x59\xFB", "\x59\xDB", "\xFD", "\x14"},  // Ỷ
    {0x1EF7, "\xFB", "\x79\xFB", "\x9B", "\xD6"},  // ỷ
    {0x1EF8, "\x59\xFC", "\x59\xD5", "\xB3", "\x19"},  // Ỹ
    {0x1EF9, "\xFC", "\x79\xF5", "\xCF", "\xDB"},  // ỹ
};

struct LetterPair
{
    wchar_t capital;
    wchar_t small;
    char base;  // capital ASCII letter without diacritics
};

const LetterPair letterPairs[] = {
    {0x00C0, 0x00E0, 'A'},  // À à
    {0x00C1, 0x00E1, 'A'},  // Á á
    {0x00C2, 0x00E2, 'A'},  // Â â
    {0x00C3, 0x00E3, 'A'},  // Ã ã
    {0x00C8, 0x00E8, 'E'},  // È è
    {0x00C9, 0x00E9, 'E'},  // É é
    {0x00CA, 0x00EA, 'E'},  // Ê ê
    {0x00CC, 0x00EC, 'I'},  // Ì ì
    {0x00CD, 0x00ED, 'I'},  // Í í
    {0x00D2, 0x00F2, 'O'},  // Ò ò
    {0x00D3, 0x00F3, 'O'},  // Ó ó
    {0x00D4, 0x00F4, 'O'},  // Ô ô
    {0x00D5, 0x00F5, 'O'},  // Õ õ
    {0x00D9, 0x00F9, 'U'},  // Ù ù
    {0x00DA, 0x00FA, 'U'},  // Ú ú
    {0x00DD, 0x00FD, 'Y'},  // Ý ý
    {0x0102, 0x0103, 'A'},  // Ă ă
    {0x0110, 0x0111, 'D'},  // Đ đ
    {0x0128, 0x0129, 'I'},  // Ĩ ĩ
    {0x0168, 0x0169, 'U'},  // Ũ ũ
    {0x01A0, 0x01A1, 'O'},  // Ơ ơ
    {0x01AF, 0x01B0, 'U'},  // Ư ư
    {0x1EA0, 0x1EA1, 'A'},  // Ạ ạ
    {0x1EA2, 0x1EA3, 'A'},  // Ả ả
    {0x1EA4, 0x1EA5, 'A'},  // Ấ ấ
    {0x1EA6, 0x1EA7, 'A'},  // Ầ ầ
    {0x1EA8, 0x1EA9, 'A'},  // Ẩ ẩ
    {0x1EAA, 0x1EAB, 'A'},  // Ẫ ẫ
    {0x1EAC, 0x1EAD, 'A'},  // Ậ ậ
    {0x1EAE, 0x1EAF, 'A'},  // Ắ ắ
    {0x1EB0, 0x1EB1, 'A'},  // Ằ ằ
    {0x1EB2, 0x1EB3, 'A'},  // Ẳ ẳ
    {0x1EB4, 0x1EB5, 'A'},  // Ẵ ẵ
    {0x1EB6, 0x1EB7, 'A'},  // Ặ ặ
    {0x1EB8, 0x1EB9, 'E'},  // Ẹ ẹ
    {0x1EBA, 0x1EBB, 'E'},  // Ẻ ẻ
    {0x1EBC, 0x1EBD, 'E'},  // Ẽ ẽ
    {0x1EBE, 0x1EBF, 'E'},  // Ế ế
    {0x1EC0, 0x1EC1, 'E'},  // Ề ề
    {0x1EC2, 0x1EC3, 'E'},  // Ể ể
    {0x1EC4, 0x1EC5, 'E'},  // Ễ ễ
    {0x1EC6, 0x1EC7, 'E'},  // Ệ ệ
    {0x1EC8, 0x1EC9, 'I'},  // Ỉ ỉ
    {0x1ECA, 0x1ECB, 'I'},  // Ị ị
    {0x1ECC, 0x1ECD, 'O'},  // Ọ ọ
    {0x1ECE, 0x1ECF, 'O'},  // Ỏ ỏ
    {0x1ED0, 0x1ED1, 'O'},  // Ố ố
    {0x1ED2, 0x1ED3, 'O'},  // Ồ ồ
    {0x1ED4, 0x1ED5, 'O'},  // Ổ ổ
    {0x1ED6, 0x1ED7, 'O'},  // Ỗ ỗ
    {0x1ED8, 0x1ED9, 'O'},  // Ộ ộ
    {0x1EDA, 0x1EDB, 'O'},  // Ớ ớ
    {0x1EDC, 0x1EDD, 'O'},  // Ờ ờ
    {0x1EDE, 0x1EDF, 'O'},  // Ở ở
    {0x1EE0, 0x1EE1, 'O'},  // Ỡ ỡ
    {0x1EE2, 0x1EE3, 'O'},  // Ợ ợ
    {0x1EE4, 0x1EE5, 'U'},  // Ụ ụ
    {0x1EE6, 0x1EE7, 'U'},  // Ủ ủ
    {0x1EE8, 0x1EE9, 'U'},  // Ứ ứ
    {0x1EEA, 0x1EEB, 'U'},  // Ừ ừ
    {0x1EEC, 0x1EED, 'U'},  // Ử ử
    {0x1EEE, 0x1EEF, 'U'},  // Ữ ữ
    {0x1EF0, 0x1EF1, 'U'},  // Ự ự
    {0x1EF2, 0x1EF3, 'Y'},  // Ỳ ỳ
    {0x1EF4, 0x1EF5, 'Y'},  // Ỵ ỵ
    {0x1EF6, 0x1EF7, 'Y'},  // Ỷ ỷ
    {0x1EF8, 0x1EF9, 'Y'},  // Ỹ ỹ
};

// The bytes a base letter is sent as.
const char baseLetterBytes[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

static_assert(sizeof rows / sizeof rows[0] == CodeSetTable::entryCount, "one row per table entry");
static_assert(sizeof letterPairs / sizeof letterPairs[0] * 2 + 1 == CodeSetTable::entryCount,
              "the no-break space and both forms of every letter");

// A table of every row's letter with `bytesOfRow(row)`, ordered by letter.
template <class Bytes>
CodeSetTable tableOf(Bytes bytesOfRow)
{
    CodeSetTable table;
    for (size_t i = 0; i < CodeSetTable::entryCount; ++i)
        table.entries[i] = CodeSetTable::Entry(rows[i].letter, bytesOfRow(rows[i]));
    std::sort(std::begin(table.entries), std::end(table.entries),
              [](const CodeSetTable::Entry& a, const CodeSetTable::Entry& b) { return a.first < b.first; });
    return table;
}

CodeSetTable column(const char* Row::*field)
{
    return tableOf([field](const Row& row) { return std::string_view(row.*field); });
}

std::string_view bytesOf(const CodeSetTable& table, wchar_t letter)
{
    const CodeSetTable::Entry* entry = table.find(letter);
    return entry == table.end() ? std::string_view("?") : entry->second;
}

// Every entry cut to its first byte.
CodeSetTable firstBytes(const CodeSetTable& source)
{
    return tableOf([&source](const Row& row) { return bytesOf(source, row.letter).substr(0, 1); });
}

// Every entry cut to its last byte.
CodeSetTable lastBytes(const CodeSetTable& source)
{
    return tableOf([&source](const Row& row) {
        const std::string_view bytes = bytesOf(source, row.letter);
        return bytes.substr(bytes.size() - 1);
    });
}

const LetterPair* pairOf(wchar_t letter)
{
    for (const LetterPair& pair : letterPairs) {
        if (pair.capital == letter || pair.small == letter)
            return &pair;
    }
    return nullptr;
}

// Both forms of a letter send the entry of the small form.
CodeSetTable smallForms(const CodeSetTable& source)
{
    return tableOf([&source](const Row& row) {
        const LetterPair* pair = pairOf(row.letter);
        return bytesOf(source, pair ? pair->small : row.letter);
    });
}

// Every letter sends its base ASCII letter.
CodeSetTable baseLetters()
{
    return tableOf([](const Row& row) {
        const LetterPair* pair = pairOf(row.letter);
        if (!pair) // the no-break space
            return std::string_view("\xA0");
        const size_t capital = static_cast<size_t>(pair->base - 'A');
        return std::string_view(baseLetterBytes + (pair->capital == row.letter ? capital : capital + 26), 1);
    });
}

bool isAscii(wchar_t unit)
{
    return static_cast<std::uint32_t>(unit) < 128;
}

void appendByTable(std::string& result, wchar_t unit, const CodeSetTable& table)
{
    const CodeSetTable::Entry* entry = table.find(unit);
    if (entry == table.end())
        result.push_back('?');
    else
        result.append(entry->second);
}

} // namespace

const CodeSetTable::Entry* CodeSetTable::find(wchar_t letter) const
{
    const Entry* entry = std::lower_bound(begin(), end(), letter,
                                          [](const Entry& e, wchar_t key) { return e.first < key; });
    return entry != end() && entry->first == letter ? entry : end();
}

namespace codeSetTable {
const CodeSetTable tcvn3 = column(&Row::tcvn3);
const CodeSetTable tcvn3Short = firstBytes(tcvn3);
const CodeSetTable tcvn3Low = smallForms(tcvn3);
const CodeSetTable vni = column(&Row::vni);
const CodeSetTable vniShort = lastBytes(vni);
const CodeSetTable vps = column(&Row::vps);
const CodeSetTable viscii = column(&Row::viscii);
const CodeSetTable vilat = baseLetters();
}

std::string encodeByTable(const std::wstring& text, const CodeSetTable& table)
{
    std::string result;
    result.reserve(text.size() * 2);
    for (const wchar_t unit : text) {
        if (isAscii(unit))
            result.push_back(static_cast<char>(unit));
        else
            appendByTable(result, unit, table);
    }
    return result;
}

std::string encodeByTableLower(const std::wstring& text)
{
    const std::ctype<char>& ctype = std::use_facet<std::ctype<char>>(std::locale::classic());
    std::string result;
    result.reserve(text.size() * 2);
    for (const wchar_t unit : text) {
        if (isAscii(unit))
            result.push_back(ctype.tolower(static_cast<char>(unit)));
        else
            appendByTable(result, unit, codeSetTable::tcvn3Low);
    }
    return result;
}
