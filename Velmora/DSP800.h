#ifndef DSP800_H
#define DSP800_H

#include "Velmora/IProtocolBase.h"

// The DSP800 command set; its line-2 position and clear depend on the
// display width.
class DSP800 : public IProtocolBase
{
public:
    void init(ICustomerDisplay* display) override;
    void showText(ICustomerDisplay* display, std::string text) override;
    void clear(ICustomerDisplay* display) override;
};

#endif // DSP800_H
