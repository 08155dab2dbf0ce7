/*
 * A thread started in the constructor reads the line in chunks, appending to bytes under the mutex
 * and pausing after each non-empty chunk. finish polls the collected size from the calling thread
 * until enough has arrived or growth stalls, then stops the thread. The destructor stops it too,
 * so an unfinished reader still joins.
 */
#include "support/SlowReader.h"

#include <chrono>

SlowReader::SlowReader(Pty& line, size_t chunk, int pauseMs)
    : line(line)
    , chunk(chunk)
    , pauseMs(pauseMs)
    , stopping(false)
{
    reader = std::thread([this] { run(); });
}

SlowReader::~SlowReader()
{
    stop();
}

void SlowReader::run()
{
    while (!stopping) {
        const std::string more = line.read(chunk, 50);
        {
            std::lock_guard<std::mutex> lock(mutex);
            bytes += more;
        }
        // The pause follows data only, so an idle line is polled again at once.
        if (!more.empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    }
}

void SlowReader::stop()
{
    // stop may run twice, from finish and the destructor; the second time joinable is false.
    stopping = true;
    if (reader.joinable())
        reader.join();
}

std::string SlowReader::finish(size_t count, int quietMs)
{
    const auto step = std::chrono::milliseconds(10);
    size_t seen = 0;
    auto lastGrowth = std::chrono::steady_clock::now();
    for (;;) {
        size_t now = 0;
        {
            std::lock_guard<std::mutex> lock(mutex);
            now = bytes.size();
        }
        if (now >= count)
            break;
        if (now != seen) {
            seen = now;
            lastGrowth = std::chrono::steady_clock::now();
        } else if (std::chrono::steady_clock::now() - lastGrowth > std::chrono::milliseconds(quietMs)) {
            break;
        }
        std::this_thread::sleep_for(step);
    }
    // Joined first, so bytes is read without the lock only after the thread has ended.
    stop();
    return bytes;
}
