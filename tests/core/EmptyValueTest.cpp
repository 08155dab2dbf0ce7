/*
 * Checks that default values of PString, PError, PByteArray and PVariant, and a successful
 * runGuarded or captureError, make no operator new call while an AllocationCount is running. It
 * also checks that writing to one value leaves freshly made ones empty, and that a failure caught
 * by runGuarded stores its catch-all text. The warm-up calls made before each count keep one-time
 * setup of the shared records out of the number.
 */
#include <gtest/gtest.h>

#include "AllocationCount.h"

#include "core/PByteArray.h"
#include "core/PError.h"
#include "core/PFailure.h"
#include "core/PString.h"
#include "core/PVariant.h"

#include <stdexcept>

// Empty values share one record, and a success of the failure convention
// builds no message: neither allocates. A writer takes a record of its own.

namespace {

TEST(EmptyValues, AllocateNothing)
{
    // The one empty record of each class is made on first use.
    PString();
    PError();
    PVariant();
    // Counting starts only after the warm-up calls above, so any allocation counted comes from the
    // block below.
    AllocationCount count;
    {
        const PString text;
        const PString fromNothing(L"");
        const PError error;
        // PByteArray needs no warm-up: a default one and one built from zero bytes hold no buffer
        // at all, as PByteArrayTest checks.
        const PByteArray bytes;
        const PByteArray noBytes("", 0);
        const PVariant value;
        PError assigned(error);
        // Assigning a fresh PError over a copy must also reuse the shared record rather than
        // allocate.
        assigned = PError();
        EXPECT_TRUE(text.isEmpty() && fromNothing.isEmpty());
        EXPECT_EQ(0, assigned.code());
        EXPECT_EQ(0u, bytes.size() + noBytes.size());
        EXPECT_FALSE(value.isValid());
    }
    // stop() is called after the block closes, so copies, assignments and destructors all fall
    // inside the count.
    EXPECT_EQ(0, count.stop());
}

TEST(EmptyValues, WritingOneLeavesEveryOtherEmpty)
{
    PString text;
    text.append(PString("written"));
    PError error;
    error.setError(200, PString("written"));
    error.setSource(PString("file"), PString(), 3);
    PByteArray bytes;
    // data() on an empty PByteArray gives nullptr instead of allocating a buffer to write into.
    EXPECT_EQ(nullptr, bytes.data());
    const PVariant number(7);
    const PVariant words("written");

    EXPECT_EQ(L"written", text.toStdWString());
    EXPECT_EQ(200, error.code());
    EXPECT_EQ(7, number.toInt());
    EXPECT_EQ(1025, words.type());

    // Every value written above took a record of its own, so new defaults still read empty.
    EXPECT_TRUE(PString().isEmpty());
    const PError fresh;
    EXPECT_EQ(0, fresh.code());
    EXPECT_TRUE(fresh.message().isEmpty() && fresh.file().isEmpty());
    EXPECT_EQ(0, fresh.line());
    EXPECT_EQ(nullptr, PByteArray().constData());
    EXPECT_EQ(0, PVariant().type());
    EXPECT_EQ(0u, PVariant().toByteArray().size());
}

// PError() is warmed up because the count starts after it; stored starts as code 300 "stale" to
// show that a success clears it.
TEST(GuardedSuccess, AllocatesNothing)
{
    PError();
    PError stored(300, PString("stale"));
    AllocationCount count;
    EXPECT_TRUE(runGuarded(nullptr, [] {}, "catch-all"));
    EXPECT_TRUE(runGuarded(&stored, [] {}, "catch-all"));
    EXPECT_EQ(0, captureError([] {}, "catch-all").code());
    EXPECT_EQ(0, count.stop());
    EXPECT_EQ(0, stored.code());
    EXPECT_TRUE(stored.message().isEmpty());
}

TEST(GuardedFailure, CatchAllTextIsMadeWhenUsed)
{
    PError stored;
    // The line is taken on the same source line as the call, because the stored line is the one
    // where runGuarded was called.
    const int line = __LINE__; EXPECT_FALSE(runGuarded(&stored, [] { throw std::runtime_error("x"); }, "catch-all"));
    EXPECT_EQ(1, stored.code());
    EXPECT_EQ(L"catch-all", stored.message().toStdWString());
    EXPECT_EQ(line, stored.line());
    // Without a catch-all text, a caught non-PError exception leaves the message empty.
    EXPECT_TRUE(captureError([] { throw 1; }).message().isEmpty());
}

} // namespace
