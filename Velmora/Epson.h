/*
 * Declares the Epson command set: reset and table selection at init, two positioned lines,
 * form-feed clear.
 */
#ifndef EPSON_H
#define EPSON_H

#include "Velmora/IProtocolBase.h"

// The Epson command set.
class Epson : public IProtocolBase
{
public:
    void init(ICustomerDisplay* display) override;
    void showText(ICustomerDisplay* display, std::string text) override;
    void clear(ICustomerDisplay* display) override;
};

#endif // EPSON_H
