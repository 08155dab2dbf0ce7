#ifndef PIODEVICE_H
#define PIODEVICE_H

#include "core/PByteArray.h"
#include "core/PError.h"
#include "core/PIMemory.h"

#include <cstddef>
#include <cstdint>

// An abstract I/O device that owns its last error, reads byte blocks and
// writes memory blocks through the device operations of a derived class.
class PIODevice
{
public:
    PIODevice();
    virtual ~PIODevice();

    PIODevice(const PIODevice&) = delete;
    PIODevice& operator=(const PIODevice&) = delete;

    virtual bool open() = 0;
    virtual void close() = 0;
    // Reads at most `size` bytes into `buffer`; answers the number of bytes
    // read, or a negative value on failure.
    virtual int readInto(void* buffer, uint32_t size) = 0;
    virtual int readOtherInto(void* buffer, uint32_t size) = 0;
    // Writes `size` bytes; answers the number of bytes written, or a negative
    // value on failure.
    virtual int write(const void* data, uint32_t size) = 0;

    // 0 for an empty block, without calling the device.
    int write(const PIMemory& block);
    // A zero-filled block of `size` bytes (its low 32 bits) handed to
    // readInto; returned whole whatever the device answered. An empty block
    // for size 0, without calling the device.
    PByteArray read(size_t size);
    // The same through readOtherInto.
    PByteArray readOther(size_t size);

    PError lastError() const;
    void setLastError(const PError& error);

private:
    PError* error;
};

#endif // PIODEVICE_H
