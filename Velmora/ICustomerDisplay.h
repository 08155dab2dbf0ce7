#ifndef ICUSTOMERDISPLAY_H
#define ICUSTOMERDISPLAY_H

#include <cstdint>
#include <string>

// A character display of given columns and rows that accepts bytes.
class ICustomerDisplay
{
public:
    virtual ~ICustomerDisplay() {}
    virtual void write(std::string bytes) = 0;
    virtual uint32_t columns() const = 0;
    virtual uint32_t rows() const = 0;
};

#endif // ICUSTOMERDISPLAY_H
