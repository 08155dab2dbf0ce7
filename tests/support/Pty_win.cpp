/*
 * Implements Pty on Windows over two COM ports linked outside the process. The test opens the peer
 * port named by VELMORA_TEST_PEER, and portName returns VELMORA_TEST_PORT for the code under test.
 * Both variables must be set and the peer must open, or the object stays closed. The constructor
 * sets 9600 8N1 without flow control and reads that return at once, so read polls with short
 * sleeps until its deadline. hangUp always answers false here.
 */
#include "support/Pty.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

struct Pty::Data
{
    HANDLE peer = INVALID_HANDLE_VALUE;
    std::string portName;
};

namespace {

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable gives an empty text, which the constructor treats as no line.
    return value ? std::string(value) : std::string();
}

} // namespace

Pty::Pty()
    : d(new Data)
{
    const std::string port = environment("VELMORA_TEST_PORT");
    const std::string peer = environment("VELMORA_TEST_PEER");
    if (port.empty() || peer.empty())
        return;
    // "\\.\" opens the port through the device namespace; share mode 0 keeps it to this process.
    d->peer = CreateFileA(("\\\\.\\" + peer).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                          OPEN_EXISTING, 0, nullptr);
    if (d->peer == INVALID_HANDLE_VALUE)
        return;
    // Starts from zero so any field GetCommState leaves unset is zero.
    DCB state = {};
    state.DCBlength = sizeof state;
    GetCommState(d->peer, &state);
    state.BaudRate = CBR_9600;
    state.ByteSize = 8;
    state.Parity = NOPARITY;
    state.StopBits = ONESTOPBIT;
    state.fBinary = TRUE;
    state.fParity = FALSE;
    state.fOutxCtsFlow = FALSE;
    state.fOutxDsrFlow = FALSE;
    // DTR and RTS are held on, while hardware and software flow control stay off.
    state.fDtrControl = DTR_CONTROL_ENABLE;
    state.fRtsControl = RTS_CONTROL_ENABLE;
    state.fOutX = FALSE;
    state.fInX = FALSE;
    SetCommState(d->peer, &state);
    // Reads return at once with whatever has arrived.
    COMMTIMEOUTS timeouts = {};
    timeouts.ReadIntervalTimeout = MAXDWORD;
    SetCommTimeouts(d->peer, &timeouts);
    // portName is set only once the peer has opened, so a closed object names no port.
    d->portName = port;
    // Bytes left over from an earlier test on the same link.
    PurgeComm(d->peer, PURGE_RXCLEAR | PURGE_TXCLEAR);
    // Drains bytes still in flight after the purge, reading until 100 ms pass with nothing new.
    readAll(100);
}

Pty::~Pty()
{
    if (d->peer != INVALID_HANDLE_VALUE)
        CloseHandle(d->peer);
}

bool Pty::isOpen() const
{
    return d->peer != INVALID_HANDLE_VALUE;
}

std::string Pty::portName() const
{
    return d->portName;
}

std::string Pty::read(size_t count, int timeoutMs)
{
    std::string bytes;
    if (d->peer == INVALID_HANDLE_VALUE)
        return bytes;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (bytes.size() < count) {
        char buffer[512];
        const DWORD wanted = static_cast<DWORD>(std::min(sizeof buffer, count - bytes.size()));
        DWORD got = 0;
        if (!ReadFile(d->peer, buffer, wanted, &got, nullptr))
            break;
        // Data resets nothing: the next read follows at once, and the deadline is checked only
        // after an empty read.
        if (got > 0) {
            bytes.append(buffer, got);
            continue;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        // Waits 5 ms between empty reads rather than spinning.
        Sleep(5);
    }
    return bytes;
}

bool Pty::write(const std::string& bytes)
{
    if (d->peer == INVALID_HANDLE_VALUE)
        return false;
    DWORD done = 0;
    // One WriteFile call; success needs every byte to be written.
    return WriteFile(d->peer, bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr)
        && done == bytes.size();
}

bool Pty::hangUp()
{
    return false;
}

std::string missingPortName()
{
    return "COM199";
}
