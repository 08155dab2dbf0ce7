#include "Velmora/Firich.h"

#include "Velmora/ICustomerDisplay.h"

void Firich::init(ICustomerDisplay* display)
{
    display->write(std::string("\x1B\x40", 2));
    display->write(std::string("\x1B\x66\x52", 3));
    display->write(std::string("\x1B\x63\x52", 3));
}

void Firich::showText(ICustomerDisplay* display, std::string text)
{
    showLines(display, text, std::string("\x1B\x6C\x01\x01", 4), std::string("\x1B\x6C\x01\x02", 4));
}

void Firich::clear(ICustomerDisplay* display)
{
    display->write(std::string("\x0C", 1));
}
