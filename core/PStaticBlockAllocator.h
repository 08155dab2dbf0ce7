#ifndef PSTATICBLOCKALLOCATOR_H
#define PSTATICBLOCKALLOCATOR_H

#include <cstddef>
#include <new>

// Allocates the one static block of its type, for a record that is made
// once and never freed: it then lies on no heap, where a leak checker would
// count it as lost once the library is unloaded.
template <class T>
class PStaticBlockAllocator
{
public:
    typedef T value_type;

    PStaticBlockAllocator() = default;
    template <class U>
    PStaticBlockAllocator(const PStaticBlockAllocator<U>&)
    {
    }

    T* allocate(std::size_t count)
    {
        alignas(T) static unsigned char block[sizeof(T)];
        if (count != 1)
            throw std::bad_alloc();
        return reinterpret_cast<T*>(block);
    }

    void deallocate(T*, std::size_t)
    {
    }
};

template <class T, class U>
bool operator==(const PStaticBlockAllocator<T>&, const PStaticBlockAllocator<U>&)
{
    return true;
}

template <class T, class U>
bool operator!=(const PStaticBlockAllocator<T>&, const PStaticBlockAllocator<U>&)
{
    return false;
}

#endif // PSTATICBLOCKALLOCATOR_H
