#ifndef TESTS_SUPPORT_SLOWREADER_H
#define TESTS_SUPPORT_SLOWREADER_H

#include "support/Pty.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

// Reads the far end of a line on a thread of its own, one small chunk at a
// time with a pause after each: a reader slower than the writer, so the
// line's buffers fill and the writer has to wait for room.
class SlowReader
{
public:
    SlowReader(Pty& line, size_t chunk, int pauseMs);
    ~SlowReader();

    SlowReader(const SlowReader&) = delete;
    SlowReader& operator=(const SlowReader&) = delete;

    // Stops reading once `count` bytes arrived, or when nothing arrived for
    // `quietMs`; everything read so far.
    std::string finish(size_t count, int quietMs = 5000);

private:
    void run();
    void stop();

    Pty& line;
    const size_t chunk;
    const int pauseMs;
    std::atomic<bool> stopping;
    std::mutex mutex;
    std::string bytes;
    std::thread reader;
};

#endif // TESTS_SUPPORT_SLOWREADER_H
