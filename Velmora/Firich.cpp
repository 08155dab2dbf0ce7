#include "Velmora/Firich.h"

#include "Velmora/ICustomerDisplay.h"

namespace {

// ESC @: reset the display.
const char reset[] = "\x1B\x40";
// ESC f R: international character set R.
const char characterSet[] = "\x1B\x66\x52";
// ESC c R: character code table R.
const char codeTable[] = "\x1B\x63\x52";
// ESC l 1 1: cursor to column 1 of line 1.
const char cursorToLine1[] = "\x1B\x6C\x01\x01";
// ESC l 1 2: cursor to column 1 of line 2.
const char cursorToLine2[] = "\x1B\x6C\x01\x02";
// FF: clear the screen.
const char clearScreen[] = "\x0C";

} // namespace

void Firich::init(ICustomerDisplay* display)
{
    display->write(command(reset));
    display->write(command(characterSet));
    display->write(command(codeTable));
}

void Firich::showText(ICustomerDisplay* display, std::string text)
{
    showLines(display, text, command(cursorToLine1), command(cursorToLine2));
}

void Firich::clear(ICustomerDisplay* display)
{
    display->write(command(clearScreen));
}
