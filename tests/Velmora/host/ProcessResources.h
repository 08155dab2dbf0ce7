#ifndef TESTS_VELMORA_HOST_PROCESSRESOURCES_H
#define TESTS_VELMORA_HOST_PROCESSRESOURCES_H

#include <cstddef>

// The thread-local key (on Windows, the TLS index) this process would be
// given next: the lowest free one. It is the same before and after a
// library's load and unload only when the library gave back every key it
// made.
unsigned long nextThreadKey();

#ifdef _WIN32
// Bytes in the used blocks of the C runtime's heap, as _heapwalk sees them.
size_t runtimeHeapInUse();
#endif

#endif // TESTS_VELMORA_HOST_PROCESSRESOURCES_H
