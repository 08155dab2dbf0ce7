#ifndef TESTS_SUPPORT_SETTLEDCOUNT_H
#define TESTS_SUPPORT_SETTLEDCOUNT_H

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

// A count the system updates a moment after the call that changed it has
// returned, such as the threads it lists for this process: a joined thread
// can still be listed for a while, and one of an earlier test can still be
// ending. Such a count is awaited, never read just once.
class SettledCount
{
public:
    using Reader = std::function<int()>;

    // `what` names the count in failure messages; `read` gives its value
    // now, or -1 where it is unknown.
    SettledCount(std::string what, Reader read);

    // The count once it has kept one value for `quiet` and for several reads
    // in a row (one read may come long after the last on a busy machine);
    // the last value read when it is still changing at `deadline`.
    int steady(std::chrono::milliseconds quiet = std::chrono::milliseconds(100),
               std::chrono::milliseconds deadline = std::chrono::seconds(10)) const;

    // Passes as soon as the count is `expected`. Fails once `deadline` has
    // passed, naming the last value read and how long it waited.
    ::testing::AssertionResult reaches(int expected,
                                       std::chrono::milliseconds deadline = std::chrono::seconds(10)) const;

private:
    std::string what_;
    Reader read_;
};

#endif // TESTS_SUPPORT_SETTLEDCOUNT_H
