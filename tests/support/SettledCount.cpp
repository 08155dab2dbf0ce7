/*
 * Polls a caller's reader once a millisecond to wait on a count that changes late. steady waits
 * until one value has lasted both ten reads and the quiet span, and returns the latest value at
 * the deadline. reaches stops at the first read equal to the expected value, or builds a gtest
 * failure naming the last value and the time waited.
 */
#include "support/SettledCount.h"

#include <thread>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// Between two reads: short, so a count that settles is seen at once.
const std::chrono::milliseconds pollInterval(1);

// Reads in a row of one value before the count counts as steady.
const int steadyReads = 10;

long long millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

} // namespace

SettledCount::SettledCount(std::string what, Reader read)
    : what_(std::move(what))
    , read_(std::move(read))
{
}

int SettledCount::steady(std::chrono::milliseconds quiet, std::chrono::milliseconds deadline) const
{
    const Clock::time_point start = Clock::now();
    int value = read_();
    Clock::time_point since = start;
    // The first read already counts as one of the ten.
    int reads = 1;
    for (;;) {
        std::this_thread::sleep_for(pollInterval);
        const Clock::time_point now = Clock::now();
        const int current = read_();
        // Any change restarts both the read count and the quiet timer from this read.
        if (current != value) {
            value = current;
            since = now;
            reads = 1;
        } else if (++reads >= steadyReads && now - since >= quiet) {
            return value;
        }
        // Tested after the steady check, so a value that settles on the last read is still
        // returned.
        if (now - start >= deadline)
            return value;
    }
}

::testing::AssertionResult SettledCount::reaches(int expected, std::chrono::milliseconds deadline) const
{
    const Clock::time_point start = Clock::now();
    for (;;) {
        const Clock::time_point now = Clock::now();
        const int value = read_();
        // The read comes before the deadline test, so even a zero deadline reads once.
        if (value == expected)
            return ::testing::AssertionSuccess();
        if (now - start >= deadline) {
            return ::testing::AssertionFailure() << what_ << ": " << value << ", expected " << expected
                                                 << ", after waiting " << millisecondsSince(start) << " ms";
        }
        std::this_thread::sleep_for(pollInterval);
    }
}
