/*
 * Owns one open device's port, display and command set, and runs each output through the command
 * set onto the display. A missing display or command set is thrown as PError 1 before anything is
 * written.
 */
#include "Velmora/PCustomerDisplayConnection.h"

#include "PSerialPort/PSerialPort.h"
#include "Velmora/CustomerDisplay.h"
#include "Velmora/IProtocolBase.h"
#include "core/PFailure.h"

PCustomerDisplayConnection::PCustomerDisplayConnection(PSerialPort* port, CustomerDisplay* display,
                                                       IProtocolBase* commandSet)
    : port(port)
    , display(display)
    , commandSet(commandSet)
{
}

PCustomerDisplayConnection::~PCustomerDisplayConnection()
{
    // The display was made over the port's pointer, so it is deleted before the port is closed and
    // deleted.
    delete commandSet;
    delete display;
    if (port) {
        // A close the system refuses must not end the process from a destructor.
        captureError([&] { port->close(); });
        delete port;
    }
}

bool PCustomerDisplayConnection::isValid() const
{
    return port && display && commandSet;
}

Size PCustomerDisplayConnection::size() const
{
    if (!display)
        return Size();
    return Size(static_cast<int>(display->columns()), static_cast<int>(display->rows()));
}

bool PCustomerDisplayConnection::showText(const std::string& bytes)
{
    checkParts();
    // Every output first re-sends the command set's initialisation, then the text.
    commandSet->init(display);
    commandSet->showText(display, bytes);
    return true;
}

bool PCustomerDisplayConnection::clear()
{
    checkParts();
    commandSet->clear(display);
    return true;
}

void PCustomerDisplayConnection::checkParts() const
{
    if (!display)
        raiseError(1, PString("No display set"));
    if (!commandSet)
        raiseError(1, PString("No protocol set"));
}
