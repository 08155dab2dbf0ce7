#ifndef TESTS_CORE_ALLOCATIONCOUNT_H
#define TESTS_CORE_ALLOCATIONCOUNT_H

// Counts the allocations made through operator new from construction until
// stop(); this test program's operator new is replaced in AllocationCount.cpp.
// One count at a time.
class AllocationCount
{
public:
    AllocationCount();
    ~AllocationCount();

    // Ends the count and returns it.
    int stop();

private:
    AllocationCount(const AllocationCount&) = delete;
    AllocationCount& operator=(const AllocationCount&) = delete;
};

// The next allocation through operator new throws std::bad_alloc; the ones
// after it succeed.
void refuseNextAllocation();

#endif // TESTS_CORE_ALLOCATIONCOUNT_H
