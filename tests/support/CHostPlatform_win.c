/*
 * Gives the C host its Windows platform. Libraries are loaded from the build's Unix path on drive
 * Z, and the line is the peer COM port from VELMORA_TEST_PEER, while the driver is given
 * VELMORA_TEST_PORT. The static peer handle and portName are set by chostLineOpen, read by
 * chostLineRead and released by chostLineClose.
 */
#include "support/CHostPlatform.h"

#include <windows.h>

#include <stdlib.h>
#include <string.h>

/* The far end of two COM ports that the test wrapper links, named in the
 * environment by VELMORA_TEST_PORT and VELMORA_TEST_PEER. */
static HANDLE peer = INVALID_HANDLE_VALUE;
static char portName[64];

void* chostLoadLibrary(const char* path)
{
    char windowsPath[MAX_PATH];
    const size_t length = strlen(path);
    /* Needs room for "Z:", the path and its terminator, which is length + 3. */
    if (length + 3 > sizeof(windowsPath))
        return NULL;
    strcpy(windowsPath, "Z:");
    /* The loop also copies the terminator at i == length, turning each '/' into '\', so "/a/b.dll"
       becomes "Z:\a\b.dll". */
    for (size_t i = 0; i <= length; ++i)
        windowsPath[2 + i] = path[i] == '/' ? '\\' : path[i];
    return LoadLibraryA(windowsPath);
}

void* chostFunction(void* library, const char* name)
{
    return library ? (void*)GetProcAddress((HMODULE)library, name) : NULL;
}

void chostFreeLibrary(void* library)
{
    if (library)
        FreeLibrary((HMODULE)library);
}

bool chostLineOpen(void)
{
    const char* port = getenv("VELMORA_TEST_PORT");
    const char* peerName = getenv("VELMORA_TEST_PEER");
    char path[80];
    /* The port name must fit portName. The peer name, the four-character "\\.\" prefix and the
       terminator must fit path. */
    if (!port || !peerName || strlen(port) >= sizeof(portName) || strlen(peerName) + 5 > sizeof(path))
        return false;
    strcpy(path, "\\\\.\\");
    strcat(path, peerName);
    /* Share mode 0 opens the peer for this process alone. */
    peer = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, NULL, OPEN_EXISTING, 0, NULL);
    if (peer == INVALID_HANDLE_VALUE)
        return false;
    DCB state;
    memset(&state, 0, sizeof(state));
    state.DCBlength = sizeof(state);
    GetCommState(peer, &state);
    /* 9600 baud, 8 data bits, no parity, one stop bit, binary. */
    state.BaudRate = CBR_9600;
    state.ByteSize = 8;
    state.Parity = NOPARITY;
    state.StopBits = ONESTOPBIT;
    state.fBinary = TRUE;
    SetCommState(peer, &state);
    /* Reads return at once with whatever has arrived. */
    COMMTIMEOUTS timeouts;
    memset(&timeouts, 0, sizeof(timeouts));
    timeouts.ReadIntervalTimeout = MAXDWORD;
    SetCommTimeouts(peer, &timeouts);
    /* Discards bytes still queued from earlier use of the link. */
    PurgeComm(peer, PURGE_RXCLEAR | PURGE_TXCLEAR);
    strcpy(portName, port);
    return true;
}

const char* chostLinePortName(void)
{
    return portName;
}

const char* chostMissingPortName(void)
{
    return "COM199";
}

size_t chostLineRead(unsigned char* bytes, size_t count, int timeoutMs)
{
    size_t got = 0;
    /* With reads returning at once, only an empty read checks the deadline, then sleeps 5 ms
       before trying again. */
    const ULONGLONG deadline = GetTickCount64() + (ULONGLONG)timeoutMs;
    while (peer != INVALID_HANDLE_VALUE && got < count) {
        DWORD n = 0;
        if (!ReadFile(peer, bytes + got, (DWORD)(count - got), &n, NULL))
            break;
        got += n;
        if (n == 0) {
            if (GetTickCount64() >= deadline)
                break;
            Sleep(5);
        }
    }
    return got;
}

void chostLineClose(void)
{
    if (peer != INVALID_HANDLE_VALUE)
        CloseHandle(peer);
    peer = INVALID_HANDLE_VALUE;
}
