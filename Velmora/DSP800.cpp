#include "Velmora/DSP800.h"

#include "Velmora/ICustomerDisplay.h"

#include <cstdint>

namespace {

// Display cells are numbered from 0x31: line 1 starts at the first cell,
// line 2 right after the last cell of line 1.
const unsigned firstCell = 0x31;

std::string command(char code, const std::string& arguments)
{
    return std::string("\x04\x01", 2) + code + arguments + '\x17';
}

std::string cell(unsigned number)
{
    return std::string(1, static_cast<char>(number));
}

std::string line1Position()
{
    return command('\x50', cell(firstCell));
}

// Empty when line 2 starts beyond the last cell number a byte can hold.
std::string line2Position(uint32_t columns)
{
    if (columns > 0xFF - firstCell)
        return std::string();
    return command('\x50', cell(firstCell + columns));
}

// Clears the cells of both lines; empty when there are none (0 columns) or
// the last one has no byte.
std::string clearCommand(uint32_t columns)
{
    if (columns == 0 || columns > (0xFF - firstCell + 1) / 2)
        return std::string();
    return command('\x43', cell(firstCell) + cell(firstCell - 1 + 2 * columns));
}

} // namespace

void DSP800::init(ICustomerDisplay* display)
{
    display->write(std::string("\x04\x01\x25\x17", 4));
    display->write(std::string("\x04\x01\x49\x0C\x17", 5));
    display->write(std::string("\x04\x01\x50\x31\x17", 5));
}

void DSP800::showText(ICustomerDisplay* display, std::string text)
{
    showLines(display, text, line1Position(), line2Position(display->columns()));
}

void DSP800::clear(ICustomerDisplay* display)
{
    const std::string bytes = clearCommand(display->columns());
    if (!bytes.empty())
        display->write(bytes);
}
