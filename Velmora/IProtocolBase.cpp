#include "Velmora/IProtocolBase.h"

#include "Velmora/ICustomerDisplay.h"

void IProtocolBase::showLines(ICustomerDisplay* display, const std::string& text,
                              const std::string& line1Position, const std::string& line2Position)
{
    std::string rest = text;
    unsigned lineIndex = 0;
    size_t feed = rest.find('\n');
    if (feed == std::string::npos) {
        display->write(line1Position);
        display->write(fitLine(rest, display->columns()));
        return;
    }
    while (feed != std::string::npos) {
        display->write(lineIndex % 2 == 0 ? line1Position : line2Position);
        display->write(fitLine(rest.substr(0, feed), display->columns()));
        rest.erase(0, feed + 1);
        ++lineIndex;
        feed = rest.find('\n');
    }
    const std::string last = fitLine(rest, display->columns());
    display->write(lineIndex % 2 == 0 ? line1Position : line2Position);
    display->write(last);
}

std::string IProtocolBase::fitLine(const std::string& line, size_t width)
{
    std::string fitted = line;
    if (fitted.size() < width)
        fitted.append(width - fitted.size(), ' ');
    if (fitted.size() > width)
        fitted.resize(width);
    return fitted;
}
