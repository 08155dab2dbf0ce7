#ifndef PIMEMORY_H
#define PIMEMORY_H

#include <cstdint>

// An abstract block of memory: a pointer and a byte count.
class PIMemory
{
public:
    virtual ~PIMemory() {}
    virtual int type() const { return 0; }
    virtual bool isValid() const { return data() != nullptr && size() != 0; }
    virtual void* data() = 0;
    virtual const void* data() const = 0;
    virtual uint32_t size() const = 0;
};

#endif // PIMEMORY_H
