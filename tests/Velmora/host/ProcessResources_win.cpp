/*
 * Probes the next TLS index by allocating and freeing one, and sums the sizes of the used C
 * runtime heap blocks.
 */
#include "Velmora/host/ProcessResources.h"

#include <windows.h>

#include <malloc.h>

unsigned long nextThreadKey()
{
    const DWORD index = TlsAlloc();
    if (index != TLS_OUT_OF_INDEXES)
        TlsFree(index);
    return index;
}

size_t runtimeHeapInUse()
{
    _HEAPINFO entry = {};
    size_t used = 0;
    // The walk starts from a zeroed entry and stops at the heap's end or on any error.
    while (_heapwalk(&entry) == _HEAPOK) {
        if (entry._useflag == _USEDENTRY)
            used += entry._size;
    }
    return used;
}
