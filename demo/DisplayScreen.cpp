/*
 * Rebuilds what a two-line customer display shows by replaying the bytes sent to it against a
 * cursor over two rows of fixed width. feed scans the bytes, hands each recognised command of the
 * chosen command set to clear, moveTo or dsp800Command, and writes every other byte through put.
 * All of them share the rows and the cursor position. The constructor clears first, so both rows
 * exist before any byte is written.
 */
#include "demo/DisplayScreen.h"

DisplayScreen::DisplayScreen(CommandSet commandSet, int columns)
    : commandSet(commandSet)
    , columns(columns)
{
    clear();
}

void DisplayScreen::feed(const std::string& bytes)
{
    size_t i = 0;
    // A read past the end gives 0, so a command cut short by the end of the bytes still parses,
    // with 0 for its missing arguments.
    const auto at = [&bytes](size_t index) {
        return index < bytes.size() ? static_cast<unsigned char>(bytes[index]) : 0;
    };
    while (i < bytes.size()) {
        const unsigned char byte = at(i);
        if (commandSet == DSP800 && byte == 0x04 && at(i + 1) == 0x01) {
            // With no closing 0x17, the rest of the bytes is taken as one command.
            const size_t end = bytes.find('\x17', i);
            const size_t stop = end == std::string::npos ? bytes.size() : end + 1;
            dsp800Command(bytes.substr(i, stop - i));
            i = stop;
        } else if (commandSet != DSP800 && byte == 0x1B) {
            const unsigned char code = at(i + 1);
            if (code == 0x40) {
                clear();
                i += 2;
            } else if (commandSet == Firich && code == 0x6C) {
                // Arguments come column first and count from 1: 1B 6C 05 02 moves to row 1, column
                // 4.
                moveTo(at(i + 3) - 1, at(i + 2) - 1);
                i += 4;
            } else {
                i += 3;  // a one-argument setting: character set, table
            }
        } else if (commandSet == Epson && byte == 0x1F && at(i + 1) == 0x24) {
            // Arguments are in the same order as Firich: 1F 24 05 02 gives row 1, column 4.
            moveTo(at(i + 3) - 1, at(i + 2) - 1);
            i += 4;
        } else if (commandSet != DSP800 && byte == 0x0C) {
            clear();
            ++i;
        } else {
            put(static_cast<char>(byte));
            ++i;
        }
    }
}

std::string DisplayScreen::line(int index) const
{
    return index >= 0 && index < static_cast<int>(lines.size()) ? lines[index] : std::string();
}

void DisplayScreen::clear()
{
    lines.assign(2, std::string(static_cast<size_t>(columns), ' '));
    moveTo(0, 0);
}

void DisplayScreen::moveTo(int newRow, int newColumn)
{
    row = newRow;
    column = newColumn;
}

void DisplayScreen::put(char byte)
{
    // A write outside the two rows or past the width is dropped, but column still advances, so
    // text never wraps to the next row.
    if (row >= 0 && row < 2 && column >= 0 && column < columns)
        lines[row][column] = byte;
    ++column;
}

void DisplayScreen::dsp800Command(const std::string& command)
{
    // 04 01 <letter> <arguments> 17; cells count from 0x31 across both lines.
    const unsigned char letter = command.size() > 2 ? static_cast<unsigned char>(command[2]) : 0;
    if (letter == 0x25) {
        clear();
    } else if (letter == 0x50 && command.size() > 3 && columns > 0) {
        const int cell = static_cast<unsigned char>(command[3]) - 0x31;
        // With 20 columns, byte 0x45 is cell 20, which is row 1, column 0.
        moveTo(cell / columns, cell % columns);
    } else if (letter == 0x43 && command.size() > 4 && columns > 0) {
        const int first = static_cast<unsigned char>(command[3]) - 0x31;
        const int last = static_cast<unsigned char>(command[4]) - 0x31;
        // Blanks cells first to last, with first raised to 0 and the range stopped at the end of
        // the second row.
        for (int cell = first < 0 ? 0 : first; cell <= last && cell < 2 * columns; ++cell)
            lines[cell / columns][cell % columns] = ' ';
    }
}
