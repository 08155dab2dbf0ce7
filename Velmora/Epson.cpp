#include "Velmora/Epson.h"

#include "Velmora/ICustomerDisplay.h"

namespace {

// ESC @: reset the display.
const char reset[] = "\x1B\x40";
// ESC R @: international character set.
const char characterSet[] = "\x1B\x52\x40";
// ESC t 6: character code table 6.
const char codeTable[] = "\x1B\x74\x06";
// US $ 1 1: cursor to column 1 of line 1.
const char cursorToLine1[] = "\x1F\x24\x01\x01";
// US $ 1 2: cursor to column 1 of line 2.
const char cursorToLine2[] = "\x1F\x24\x01\x02";
// FF: clear the screen.
const char clearScreen[] = "\x0C";

} // namespace

void Epson::init(ICustomerDisplay* display)
{
    display->write(command(reset));
    display->write(command(characterSet));
    display->write(command(codeTable));
}

void Epson::showText(ICustomerDisplay* display, std::string text)
{
    showLines(display, text, command(cursorToLine1), command(cursorToLine2));
}

void Epson::clear(ICustomerDisplay* display)
{
    display->write(command(clearScreen));
}
