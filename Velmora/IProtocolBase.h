#ifndef IPROTOCOLBASE_H
#define IPROTOCOLBASE_H

#include <cstddef>
#include <string>

class ICustomerDisplay;

// A display command set: initialisation, two positioned text lines, clear.
class IProtocolBase
{
public:
    virtual ~IProtocolBase() {}
    virtual void init(ICustomerDisplay* display) = 0;
    // `text` is encoded for the display, lines separated by 0x0A.
    virtual void showText(ICustomerDisplay* display, std::string text) = 0;
    virtual void clear(ICustomerDisplay* display) = 0;

protected:
    // A command sequence from its bytes written as a literal (without the
    // literal's closing 0).
    template <std::size_t N>
    static std::string command(const char (&bytes)[N])
    {
        return std::string(bytes, N - 1);
    }

    // The line layout every set shares: each line goes after the position of
    // display line 1 or 2 in turn, padded with blanks and cut to the width.
    static void showLines(ICustomerDisplay* display, const std::string& text,
                          const std::string& line1Position, const std::string& line2Position);
    // The `length` bytes of `text` from `start`, padded with blanks, then
    // cut, to exactly `width` bytes.
    static std::string fitLine(const std::string& text, size_t start, size_t length, size_t width);
};

#endif // IPROTOCOLBASE_H
