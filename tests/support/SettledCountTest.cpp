/*
 * Drives SettledCount with scripted readers. The tests check that steady returns the value a count
 * finally keeps and gives up at its deadline. They also check that reaches passes on the first
 * matching read, and that on failure its message names the last value and a wait of at least the
 * deadline.
 */
#include "support/SettledCount.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using std::chrono::milliseconds;

// Gives the values in turn, then the last one for ever.
struct Script
{
    explicit Script(std::vector<int> values)
        : values(std::move(values))
    {
    }

    int next()
    {
        // Clamped to the last index: with {2, 3}, reads 0, 1, 2, 3 give 2, 3, 3, 3, while reads
        // keeps counting.
        const size_t at = std::min(reads++, values.size() - 1);
        return values[at];
    }

    std::vector<int> values;
    size_t reads = 0;
};

// The shared_ptr keeps the script alive inside the reader and lets the test inspect reads
// afterwards.
SettledCount scripted(const std::shared_ptr<Script>& script)
{
    return SettledCount("threads", [script] { return script->next(); });
}

} // namespace

TEST(SettledCount, SteadyIsTheValueTheCountKeeps)
{
    const struct
    {
        const char* name;
        std::vector<int> values;
        int steady;
    } cases[] = {
        {"already steady", {2}, 2},
        {"a thread of an earlier test still ending", {3, 3, 3, 2}, 2},
        {"a thread still starting", {2, 3}, 3},
        {"back and forth before it settles", {2, 3, 2, 3, 2, 2}, 2},
        {"unknown", {-1}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto script = std::make_shared<Script>(c.values);
        EXPECT_EQ(c.steady, scripted(script).steady(milliseconds(20)));
        // steady needs ten equal reads in a row, so it always reads past the script's end; even
        // {2} takes at least ten reads.
        EXPECT_GT(script->reads, c.values.size());
    }
}

// A count that never settles ends the wait at the deadline.
TEST(SettledCount, SteadyGivesUpAtTheDeadline)
{
    int value = 0;
    // Each read gives a new value, so only the deadline can end the wait.
    const SettledCount changing("threads", [&value] { return ++value; });
    const int last = changing.steady(milliseconds(20), milliseconds(50));
    // value holds the last number the reader gave, so the result must be that latest read.
    EXPECT_EQ(value, last);
}

TEST(SettledCount, ReachesWaitsForTheExpectedValue)
{
    const struct
    {
        const char* name;
        std::vector<int> values;
        size_t reads;
    } cases[] = {
        {"at once", {2}, 1},
        {"a joined thread still listed", {3, 3, 3, 2}, 4},
        {"a thread not yet listed", {1, 2}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto script = std::make_shared<Script>(c.values);
        EXPECT_TRUE(scripted(script).reaches(2));
        // Exact counts show reaches stops at the first match: {3, 3, 3, 2} matches on read four.
        EXPECT_EQ(c.reads, script->reads);
    }
}

TEST(SettledCount, ReachesFailsAtTheDeadlineNamingTheLastValueAndTheWait)
{
    const struct
    {
        const char* name;
        std::vector<int> values;
        int last;
    } cases[] = {
        {"a thread left behind", {4, 3}, 3},
        {"a thread gone too many", {0, 1}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto script = std::make_shared<Script>(c.values);
        // The script sticks at a value other than 2, so the 50 ms deadline always ends it.
        const ::testing::AssertionResult result = scripted(script).reaches(2, milliseconds(50));
        ASSERT_FALSE(result);
        const std::string message = result.message();
        const std::string expected = "threads: " + std::to_string(c.last) + ", expected 2, after waiting ";
        // The text up to the number is fixed; the waited time varies, so only a bound is checked
        // next.
        ASSERT_EQ(expected, message.substr(0, expected.size()));
        // Failure comes only once now - start has reached 50 ms, and the wait is measured after
        // that.
        EXPECT_GE(std::stoi(message.substr(expected.size())), 50);
        EXPECT_EQ(" ms", message.substr(message.size() - 3));
    }
}
