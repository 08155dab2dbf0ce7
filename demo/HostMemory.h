#ifndef DEMO_HOSTMEMORY_H
#define DEMO_HOSTMEMORY_H

#include "layer/HostInterface.h"

#include <vector>

// The host's allocator: keeps every block it gave and frees them all when
// it goes.
class HostMemory : public IMemoryManager
{
public:
    HostMemory() {}
    ~HostMemory() override;

    bool allocate(void** out, unsigned long bytes) override;

    size_t blockCount() const { return blocks.size(); }

private:
    HostMemory(const HostMemory&) = delete;
    HostMemory& operator=(const HostMemory&) = delete;

    std::vector<void*> blocks;
};

#endif // DEMO_HOSTMEMORY_H
