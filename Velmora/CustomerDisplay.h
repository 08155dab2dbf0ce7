#ifndef CUSTOMERDISPLAY_H
#define CUSTOMERDISPLAY_H

#include "Velmora/ICustomerDisplay.h"

#include <memory>

class PSerialPort;
class CustomerDisplayPrivate;

// A display on a serial port it does not own. Bytes for a missing or closed
// port are dropped; a failing write throws the port's PError.
class CustomerDisplay : public ICustomerDisplay
{
public:
    CustomerDisplay();
    CustomerDisplay(PSerialPort* port, int columns, int rows);
    ~CustomerDisplay() override;

    CustomerDisplay(const CustomerDisplay&) = delete;
    CustomerDisplay& operator=(const CustomerDisplay&) = delete;

    void write(std::string bytes) override;
    uint32_t columns() const override;
    uint32_t rows() const override;

private:
    std::unique_ptr<CustomerDisplayPrivate> d;
};

#endif // CUSTOMERDISPLAY_H
