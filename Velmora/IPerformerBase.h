#ifndef IPERFORMERBASE_H
#define IPERFORMERBASE_H

#include "Velmora/Size.h"

class PString;

// The driver's device operations by device id. Each answers true on success
// and throws a PError on failure.
class IPerformerBase
{
public:
    virtual ~IPerformerBase() {}
    // Opens a display from the current settings; the new id goes to `id` when
    // given. A code set the system cannot convert fails it.
    virtual bool openDevice(PString* id) = 0;
    // An unknown id is ignored.
    virtual bool closeDevice(const PString& id) = 0;
    // Shows the test line on a connection of its own; `reserved` is not used.
    virtual bool testDevice(void* reserved) = 0;
    virtual bool showText(const PString& id, const PString& text) = 0;
    virtual bool clear(const PString& id) = 0;
    // The size the device was opened with; `size` must not be null.
    virtual bool displaySize(const PString& id, Size* size) = 0;
};

#endif // IPERFORMERBASE_H
