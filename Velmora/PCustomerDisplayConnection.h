#ifndef PCUSTOMERDISPLAYCONNECTION_H
#define PCUSTOMERDISPLAYCONNECTION_H

#include "Velmora/Size.h"

#include <string>

class PSerialPort;
class CustomerDisplay;
class IProtocolBase;

// One open device: its port, its display and its command set, all owned.
class PCustomerDisplayConnection
{
public:
    PCustomerDisplayConnection(PSerialPort* port, CustomerDisplay* display, IProtocolBase* commandSet);
    // Deletes the command set and the display, then closes and deletes the port.
    ~PCustomerDisplayConnection();

    PCustomerDisplayConnection(const PCustomerDisplayConnection&) = delete;
    PCustomerDisplayConnection& operator=(const PCustomerDisplayConnection&) = delete;

    bool isValid() const;
    // The display's columns and rows, {0, 0} without a display.
    Size size() const;

    // Initialises the display, then shows `bytes` (encoded, lines split by 0x0A).
    bool showText(const std::string& bytes);
    bool clear();

private:
    void checkParts() const;

    PSerialPort* port;
    CustomerDisplay* display;
    IProtocolBase* commandSet;
};

#endif // PCUSTOMERDISPLAYCONNECTION_H
