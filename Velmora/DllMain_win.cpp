#include <windows.h>

// The library's data is built and freed by static initialisation and
// termination; the entry has nothing to do.
extern "C" BOOL WINAPI DllMain(HINSTANCE /*module*/, DWORD /*reason*/, LPVOID /*reserved*/)
{
    return TRUE;
}
