/*
 * Gives PIODevice its shared parts: an error held on the heap and copied by value, and block
 * helpers that size or unpack a buffer before calling the derived device's operations.
 */
#include "PSerialPort/PIODevice.h"

PIODevice::PIODevice()
    : error(new PError())
{
}

PIODevice::~PIODevice()
{
    delete error;
    error = nullptr;
}

int PIODevice::write(const PIMemory& block)
{
    if (block.size() == 0)
        return 0;
    return write(block.data(), block.size());
}

PByteArray PIODevice::read(size_t size)
{
    if (size == 0)
        return PByteArray();
    // Only the low 32 bits count: where size_t is 64 bits, size 0x100000005 gives a 5-byte block.
    PByteArray block(static_cast<uint32_t>(size));
    readInto(block.data(), block.size());
    return block;
}

PByteArray PIODevice::readOther(size_t size)
{
    if (size == 0)
        return PByteArray();
    PByteArray block(static_cast<uint32_t>(size));
    readOtherInto(block.data(), block.size());
    return block;
}

PError PIODevice::lastError() const
{
    return *error;
}

void PIODevice::setLastError(const PError& value)
{
    *error = value;
}
