/*
 * Implements Pty on Linux with a pseudo-terminal. The constructor opens and unlocks the master,
 * puts it in raw mode and holds the slave open. The test reads and writes the master, while the
 * code under test opens the slave by portName. A failure at any step leaves the object closed,
 * which isOpen reports; read and write then do nothing. hangUp closes only the master, so the
 * slave stays open until the destructor.
 */
#include "support/Pty.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

struct Pty::Data
{
    // -1 means no master; read, write and hangUp all test for it.
    int master = -1;
    // Held open so the line never hangs up between the port's own opens.
    int slave = -1;
    std::string slaveName;
};

Pty::Pty()
    : d(new Data)
{
    d->master = posix_openpt(O_RDWR | O_NOCTTY);
    if (d->master < 0)
        return;
    const char* name = nullptr;
    // On failure the master is closed and reset, so isOpen is false.
    if (grantpt(d->master) != 0 || unlockpt(d->master) != 0 || !(name = ptsname(d->master))) {
        ::close(d->master);
        d->master = -1;
        return;
    }
    d->slaveName = name;
    termios settings;
    if (tcgetattr(d->master, &settings) == 0) {
        cfmakeraw(&settings);
        tcsetattr(d->master, TCSANOW, &settings);
    }
    // If this open fails, isOpen is false even though the master stays open.
    d->slave = ::open(name, O_RDWR | O_NOCTTY);
}

Pty::~Pty()
{
    if (d->slave >= 0)
        ::close(d->slave);
    if (d->master >= 0)
        ::close(d->master);
}

bool Pty::isOpen() const
{
    return d->master >= 0 && d->slave >= 0;
}

std::string Pty::portName() const
{
    const std::string prefix = "/dev/";
    // "/dev/pts/3" becomes "pts/3"; a name without that prefix is returned as is.
    if (d->slaveName.compare(0, prefix.size(), prefix) == 0)
        return d->slaveName.substr(prefix.size());
    return d->slaveName;
}

std::string Pty::read(size_t count, int timeoutMs)
{
    std::string bytes;
    if (d->master < 0)
        return bytes;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (bytes.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            break;
        pollfd entry = {d->master, POLLIN, 0};
        const int ready = poll(&entry, 1, static_cast<int>(left));
        // A poll interrupted by a signal is retried with the time that is left.
        if (ready < 0 && errno == EINTR)
            continue;
        // A timeout, an error, or a wake-up without data to read ends the read.
        if (ready <= 0 || !(entry.revents & POLLIN))
            break;
        char buffer[512];
        // Each read takes at most 512 bytes and never more than are still wanted.
        const size_t wanted = std::min(sizeof buffer, count - bytes.size());
        const ssize_t got = ::read(d->master, buffer, wanted);
        if (got <= 0)
            break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    return bytes;
}

bool Pty::write(const std::string& bytes)
{
    if (d->master < 0)
        return false;
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(d->master, bytes.data() + done, bytes.size() - done);
        // Interrupted writes are retried, and partial writes continue from where they stopped.
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += static_cast<size_t>(put);
    }
    return true;
}

bool Pty::hangUp()
{
    if (d->master < 0)
        return false;
    ::close(d->master);
    // Afterwards read returns empty and write false, and the destructor closes only the slave.
    d->master = -1;
    return true;
}

std::string missingPortName()
{
    return "velmora-no-such-device";
}
