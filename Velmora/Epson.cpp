#include "Velmora/Epson.h"

#include "Velmora/ICustomerDisplay.h"

void Epson::init(ICustomerDisplay* display)
{
    display->write(std::string("\x1B\x40", 2));
    display->write(std::string("\x1B\x52\x40", 3));
    display->write(std::string("\x1B\x74\x06", 3));
}

void Epson::showText(ICustomerDisplay* display, std::string text)
{
    showLines(display, text, std::string("\x1F\x24\x01\x01", 4), std::string("\x1F\x24\x01\x02", 4));
}

void Epson::clear(ICustomerDisplay* display)
{
    display->write(std::string("\x0C", 1));
}
