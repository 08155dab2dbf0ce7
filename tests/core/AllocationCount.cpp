#include "AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Counts the allocations made through operator new while counting is on,
// and refuses one when asked. Everything else behaves as the standard
// allocator.
namespace {
std::atomic<bool> countingAllocations(false);
std::atomic<int> allocationCount(0);
std::atomic<bool> refusingNext(false);
}

void* operator new(std::size_t size)
{
    if (refusingNext.exchange(false))
        throw std::bad_alloc();
    if (countingAllocations)
        ++allocationCount;
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

// The blocks come from malloc above, which the compiler cannot see.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
#pragma GCC diagnostic pop

AllocationCount::AllocationCount()
{
    allocationCount = 0;
    countingAllocations = true;
}

AllocationCount::~AllocationCount()
{
    countingAllocations = false;
}

int AllocationCount::stop()
{
    countingAllocations = false;
    return allocationCount;
}

void refuseNextAllocation()
{
    refusingNext = true;
}
