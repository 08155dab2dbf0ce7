#include "Velmora/IProtocolBase.h"

#include "Velmora/ICustomerDisplay.h"

#include <utility>

void IProtocolBase::showLines(ICustomerDisplay* display, const std::string& text,
                              const std::string& line1Position, const std::string& line2Position)
{
    // Lines are read in place from the text; each fitted line is handed to
    // its write without a further copy.
    unsigned lineIndex = 0;
    size_t start = 0;
    size_t feed = text.find('\n');
    if (feed == std::string::npos) {
        display->write(line1Position);
        display->write(fitLine(text, 0, text.size(), display->columns()));
        return;
    }
    while (feed != std::string::npos) {
        display->write(lineIndex % 2 == 0 ? line1Position : line2Position);
        display->write(fitLine(text, start, feed - start, display->columns()));
        start = feed + 1;
        ++lineIndex;
        feed = text.find('\n', start);
    }
    std::string last = fitLine(text, start, text.size() - start, display->columns());
    display->write(lineIndex % 2 == 0 ? line1Position : line2Position);
    display->write(std::move(last));
}

std::string IProtocolBase::fitLine(const std::string& text, size_t start, size_t length, size_t width)
{
    std::string fitted;
    fitted.reserve(width);
    fitted.append(text, start, length < width ? length : width);
    fitted.append(width - fitted.size(), ' ');
    return fitted;
}
