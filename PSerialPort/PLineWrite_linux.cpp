#include "PSerialPort/PLineWrite.h"

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <unistd.h>

void boundLineWrites(boost::asio::serial_port& /*port*/)
{
    // Nothing to set: writeSomeWithinLimit bounds its own wait.
}

// The port's descriptor is non-blocking (the serial library opens it so), so
// a full line answers EAGAIN at once and the wait is a poll of our own.
std::size_t writeSomeWithinLimit(boost::asio::serial_port& port, const char* data, std::size_t length,
                                 boost::system::error_code& code)
{
    typedef std::chrono::steady_clock Clock;
    const int descriptor = port.native_handle();
    bool waiting = false;
    Clock::time_point deadline;
    for (;;) {
        const ssize_t put = ::write(descriptor, data, length);
        if (put > 0)
            return static_cast<std::size_t>(put);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            code.assign(errno, boost::system::system_category());
            return 0;
        }
        // The line is full: wait for room, from the first refusal on.
        const Clock::time_point now = Clock::now();
        if (!waiting) {
            deadline = now + std::chrono::milliseconds(lineStallLimitMs);
            waiting = true;
        } else if (now >= deadline) {
            return 0;
        }
        const long long left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1;
        pollfd entry = {descriptor, POLLOUT, 0};
        if (::poll(&entry, 1, static_cast<int>(left)) < 0 && errno != EINTR) {
            code.assign(errno, boost::system::system_category());
            return 0;
        }
    }
}

boost::system::error_code lineStalled()
{
    return boost::system::error_code(ETIMEDOUT, boost::system::system_category());
}
