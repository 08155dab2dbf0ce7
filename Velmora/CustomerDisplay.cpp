/*
 * Keeps the port pointer and the two sizes in a private object. Writes reach the port only while
 * it is open, and the column and row counts are reported as unsigned.
 */
#include "Velmora/CustomerDisplay.h"

#include "PSerialPort/PSerialPort.h"

class CustomerDisplayPrivate
{
public:
    CustomerDisplayPrivate(PSerialPort* port, int columns, int rows)
        : port(port)
        , columns(columns)
        , rows(rows)
    {
    }

    PSerialPort* port;
    int columns;
    int rows;
};

// A default display has no port, so every write is dropped and both sizes are 0.
CustomerDisplay::CustomerDisplay()
    : d(new CustomerDisplayPrivate(nullptr, 0, 0))
{
}

CustomerDisplay::CustomerDisplay(PSerialPort* port, int columns, int rows)
    : d(new CustomerDisplayPrivate(port, columns, rows))
{
}

CustomerDisplay::~CustomerDisplay() = default;

void CustomerDisplay::write(std::string bytes)
{
    if (d->port && d->port->isOpen())
        d->port->write(bytes);
}

uint32_t CustomerDisplay::columns() const
{
    return static_cast<uint32_t>(d->columns);
}

uint32_t CustomerDisplay::rows() const
{
    return static_cast<uint32_t>(d->rows);
}
