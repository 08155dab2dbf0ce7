/*
 * Declares the Firich / CD5220 command set: ESC-based reset, character set, code table and cursor
 * moves, form-feed clear.
 */
#ifndef FIRICH_H
#define FIRICH_H

#include "Velmora/IProtocolBase.h"

// The Firich / CD5220 command set.
class Firich : public IProtocolBase
{
public:
    void init(ICustomerDisplay* display) override;
    void showText(ICustomerDisplay* display, std::string text) override;
    void clear(ICustomerDisplay* display) override;
};

#endif // FIRICH_H
