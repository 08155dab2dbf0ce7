#include "Velmora/DSP800.h"

#include "Velmora/ICustomerDisplay.h"

#include <cstdint>

namespace {

// Every command is framed: EOT SOH, a code letter, its arguments, ETB.
// EOT SOH % ETB: reset the display.
const char reset[] = "\x04\x01\x25\x17";
// EOT SOH I FF ETB: character set 0x0C.
const char characterSet[] = "\x04\x01\x49\x0C\x17";
// EOT SOH P 1 ETB: cursor to the first cell of line 1.
const char cursorToLine1[] = "\x04\x01\x50\x31\x17";

// Code letters of the commands that take cell numbers.
const char cursorTo = '\x50';   // P cell
const char clearCells = '\x43'; // C first last

// Display cells are numbered from 0x31: line 1 starts at the first cell,
// line 2 right after the last cell of line 1.
const unsigned firstCell = 0x31;

std::string framed(char code, const std::string& arguments)
{
    return std::string("\x04\x01", 2) + code + arguments + '\x17';
}

std::string cell(unsigned number)
{
    return std::string(1, static_cast<char>(number));
}

// Empty when line 2 starts beyond the last cell number a byte can hold.
std::string cursorToLine2(uint32_t columns)
{
    if (columns > 0xFF - firstCell)
        return std::string();
    return framed(cursorTo, cell(firstCell + columns));
}

// Clears the cells of both lines; empty when there are none (0 columns) or
// the last one has no byte.
std::string clearScreen(uint32_t columns)
{
    if (columns == 0 || columns > (0xFF - firstCell + 1) / 2)
        return std::string();
    return framed(clearCells, cell(firstCell) + cell(firstCell - 1 + 2 * columns));
}

} // namespace

void DSP800::init(ICustomerDisplay* display)
{
    display->write(command(reset));
    display->write(command(characterSet));
    display->write(command(cursorToLine1));
}

void DSP800::showText(ICustomerDisplay* display, std::string text)
{
    showLines(display, text, command(cursorToLine1), cursorToLine2(display->columns()));
}

void DSP800::clear(ICustomerDisplay* display)
{
    const std::string bytes = clearScreen(display->columns());
    if (!bytes.empty())
        display->write(bytes);
}
