/*
 * Allocates memory for the add-in, and each block stays valid until this object is destroyed.
 */
#include "demo/HostMemory.h"

#include <cstdlib>

HostMemory::~HostMemory()
{
    for (void* block : blocks)
        std::free(block);
}

bool HostMemory::allocate(void** out, unsigned long bytes)
{
    if (!out)
        return false;
    // A zero-byte request still gets a distinct one-byte block, and calloc zeroes it.
    void* block = std::calloc(bytes ? bytes : 1, 1);
    if (!block)
        return false;
    blocks.push_back(block);
    *out = block;
    return true;
}
