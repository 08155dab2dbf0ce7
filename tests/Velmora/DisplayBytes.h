#ifndef TESTS_VELMORA_DISPLAYBYTES_H
#define TESTS_VELMORA_DISPLAYBYTES_H

// The bytes a display receives, written out from the command-set tables, for
// comparing with what arrives on the line.

#include <string>
#include <vector>

namespace displayBytes {

enum CommandSet { Firich = 0, Epson = 1, DSP800 = 2 };

inline std::string bytes(std::initializer_list<int> values)
{
    std::string result;
    for (int value : values)
        result.push_back(static_cast<char>(value));
    return result;
}

inline std::string init(int set)
{
    switch (set) {
    case Firich:
        return bytes({0x1B, 0x40, 0x1B, 0x66, 0x52, 0x1B, 0x63, 0x52});
    case Epson:
        return bytes({0x1B, 0x40, 0x1B, 0x52, 0x40, 0x1B, 0x74, 0x06});
    default:
        return bytes({0x04, 0x01, 0x25, 0x17, 0x04, 0x01, 0x49, 0x0C, 0x17, 0x04, 0x01, 0x50, 0x31,
                      0x17});
    }
}

inline std::string line1(int set)
{
    switch (set) {
    case Firich:
        return bytes({0x1B, 0x6C, 0x01, 0x01});
    case Epson:
        return bytes({0x1F, 0x24, 0x01, 0x01});
    default:
        return bytes({0x04, 0x01, 0x50, 0x31, 0x17});
    }
}

// DSP800 counts display cells from 0x31: line 2 starts right after line 1.
inline std::string line2(int set, int columns)
{
    switch (set) {
    case Firich:
        return bytes({0x1B, 0x6C, 0x01, 0x02});
    case Epson:
        return bytes({0x1F, 0x24, 0x01, 0x02});
    default:
        return bytes({0x04, 0x01, 0x50, 0x31 + columns, 0x17});
    }
}

// DSP800 on 0 columns has no cells to clear and sends nothing.
inline std::string clear(int set, int columns)
{
    if (set == DSP800 && columns == 0)
        return std::string();
    if (set == DSP800)
        return bytes({0x04, 0x01, 0x43, 0x31, 0x30 + 2 * columns, 0x17});
    return bytes({0x0C});
}

// `line` padded with blanks, then cut, to `columns` bytes.
inline std::string fitted(const std::string& line, int columns)
{
    std::string result = line;
    result.resize(static_cast<size_t>(columns), ' ');
    return result;
}

// One text output: the initialisation, then each line after the position of
// display line 1 or 2 in turn.
inline std::string output(int set, int columns, const std::vector<std::string>& lines)
{
    std::string result = init(set);
    for (size_t i = 0; i < lines.size(); ++i) {
        result += i % 2 == 0 ? line1(set) : line2(set, columns);
        result += fitted(lines[i], columns);
    }
    return result;
}

} // namespace displayBytes

#endif // TESTS_VELMORA_DISPLAYBYTES_H
