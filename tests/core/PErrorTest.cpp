/*
 * Tests PError fields, copying and toString, and the failure convention around runGuarded,
 * raiseError, captureError and storeOrThrow. sampleOperation turns each Outcome into a success or
 * a kind of throw inside runGuarded. It records the source lines where a failure is expected to be
 * stamped, and the tests read those lines after the call.
 */
#include "core/PError.h"
#include "core/PFailure.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

TEST(PErrorTest, DefaultIsNoError)
{
    const PError error;
    EXPECT_EQ(0, error.code());
    EXPECT_TRUE(error.message().isEmpty());
    EXPECT_TRUE(error.file().isEmpty());
    EXPECT_TRUE(error.function().isEmpty());
    EXPECT_EQ(0, error.line());
}

TEST(PErrorTest, FullConstructorKeepsEveryField)
{
    const PError error(200, PString("open failed"), PString("src/a.cpp"), PString("fn"), 42);
    EXPECT_EQ(200, error.code());
    EXPECT_EQ(L"open failed", error.message().toStdWString());
    EXPECT_EQ(L"src/a.cpp", error.file().toStdWString());
    EXPECT_EQ(L"fn", error.function().toStdWString());
    EXPECT_EQ(42, error.line());

    const PError short_(100, PString("bad"));
    EXPECT_EQ(100, short_.code());
    EXPECT_TRUE(short_.file().isEmpty());
    EXPECT_EQ(0, short_.line());
}

TEST(PErrorTest, CopiesChangeIndependently)
{
    PError original(100, PString("first"), PString("f.cpp"), PString(), 7);
    PError copy(original);
    // setError replaces code and message but keeps the source fields, as the file check below
    // shows.
    copy.setError(200, PString("second"));
    EXPECT_EQ(100, original.code());
    EXPECT_EQ(L"first", original.message().toStdWString());
    EXPECT_EQ(200, copy.code());
    EXPECT_EQ(L"f.cpp", copy.file().toStdWString());

    PError assigned;
    assigned = original;
    // setSource replaces file, function and line but keeps code.
    assigned.setSource(PString("g.cpp"), PString("fn"), 9);
    EXPECT_EQ(L"f.cpp", original.file().toStdWString());
    EXPECT_EQ(7, original.line());
    EXPECT_EQ(100, assigned.code());
    EXPECT_EQ(9, assigned.line());

    PError cleared(original);
    cleared.clear();
    EXPECT_EQ(0, cleared.code());
    EXPECT_TRUE(cleared.message().isEmpty());
    EXPECT_EQ(0, cleared.line());
    EXPECT_EQ(100, original.code());
    EXPECT_EQ(L"first", original.message().toStdWString());
}

TEST(PErrorTest, ToString)
{
    struct Case
    {
        PError error;
        const wchar_t* expected;
    };
    // Format is file:function:line[code]message. An empty function is dropped from the prefix, and
    // with no file the whole location is left out, even for a line of -2.
    const Case cases[] = {
        { PError(), L"[0]" },
        { PError(1, PString("Bad xml"), PString(), PString(), 0), L"[1]Bad xml" },
        { PError(100, PString("x"), PString("a"), PString(), 12), L"a:12[100]x" },
        { PError(1, PString("m"), PString("a"), PString("f"), 3), L"a:f:3[1]m" },
        { PError(-7, PString("neg"), PString(), PString(), -2), L"[-7]neg" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.expected));
        EXPECT_EQ(c.expected, c.error.toString().toStdWString());
    }
}

TEST(PErrorTest, StoreOrThrow)
{
    const PError failure(100, PString("bad value"), PString("x.cpp"), PString(), 33);

    PError stored(200, PString("old"));
    // Storing a success clears the stored message too, not just the code.
    storeOrThrow(&stored, PError());
    EXPECT_EQ(0, stored.code());
    EXPECT_TRUE(stored.message().isEmpty());

    storeOrThrow(&stored, failure);
    EXPECT_EQ(100, stored.code());

    EXPECT_NO_THROW(storeOrThrow(nullptr, PError()));
    // Only a non-zero code throws; code 0 with a message is still a success.
    EXPECT_NO_THROW(storeOrThrow(nullptr, PError(0, PString("refused quietly"))));

    try {
        // With no pointer to store into, the failure is thrown with every field intact.
        storeOrThrow(nullptr, failure);
        FAIL() << "no exception";
    } catch (const PError& thrown) {
        EXPECT_EQ(100, thrown.code());
        EXPECT_EQ(L"bad value", thrown.message().toStdWString());
        EXPECT_EQ(L"x.cpp", thrown.file().toStdWString());
        EXPECT_EQ(33, thrown.line());
    }
}

// A fallible operation written in the system's one convention.
enum Outcome { Succeeds, RaisesPError, ThrowsStd, ThrowsBadAlloc, ThrowsInt, SucceedsQuietlyRefused };

// Set while sampleOperation runs, so the test reads them through pointers after the call.
int raiseLine = 0;
int guardLine = 0;

bool sampleOperation(Outcome outcome, PError* error = nullptr)
{
    // The runGuarded call is on the next line; a non-PError exception is stamped with that line.
    guardLine = __LINE__ + 1;
    return runGuarded(error, [&] {
        switch (outcome) {
        case Succeeds:
            break;
        case RaisesPError:
            // raiseLine is taken on the raiseError line, so the stamped line can be compared with
            // it.
            raiseLine = __LINE__; raiseError(200, PString::format("port %s failed", "COM5"));
        case ThrowsStd:
            throw std::runtime_error("std");
        case ThrowsBadAlloc:
            throw std::bad_alloc();
        case ThrowsInt:
            throw 5;
        case SucceedsQuietlyRefused:
            // Code 0 counts as success: result true, but the message is kept.
            raiseError(0, PString("nothing to write"));
        }
    }, PString("sample failed"));
}

void innerRaises()
{
    raiseError(100, PString("inner"));
}

bool outerOperation(PError* error = nullptr)
{
    // No catch-all text here; only the callee's PError is expected.
    return runGuarded(error, [&] { innerRaises(); });
}

TEST(FailureConventionTest, OutcomeWithErrorPointer)
{
    struct Case
    {
        Outcome outcome;
        bool result;
        int code;
        const wchar_t* message;
        const int* line;
    };
    const int noLine = 0;
    const Case cases[] = {
        { Succeeds, true, 0, L"", &noLine },
        { RaisesPError, false, 200, L"port COM5 failed", &raiseLine },
        { ThrowsStd, false, 1, L"sample failed", &guardLine },
        { ThrowsBadAlloc, false, 1, L"sample failed", &guardLine },
        { ThrowsInt, false, 1, L"sample failed", &guardLine },
        { SucceedsQuietlyRefused, true, 0, L"nothing to write", &raiseLine },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        // Starts stale so each outcome shows it overwrites the stored error, success included.
        PError error(300, PString("stale"));
        // Set to the wrong answer so a throw caught by EXPECT_NO_THROW still fails the next check.
        bool result = !c.result;
        EXPECT_NO_THROW(result = sampleOperation(c.outcome, &error));
        EXPECT_EQ(c.result, result);
        EXPECT_EQ(c.code, error.code());
        EXPECT_EQ(c.message, error.message().toStdWString());
        EXPECT_TRUE(error.function().isEmpty());
        // Line and file are checked only for failures.
        if (c.code != 0) {
            EXPECT_EQ(*c.line, error.line());
            EXPECT_EQ(PString(__FILE__), error.file());
        }
    }
}

TEST(FailureConventionTest, WithoutPointerFailuresAreThrown)
{
    EXPECT_TRUE(sampleOperation(Succeeds));
    EXPECT_TRUE(sampleOperation(SucceedsQuietlyRefused));

    const Outcome failing[] = { RaisesPError, ThrowsStd, ThrowsInt };
    for (Outcome outcome : failing) {
        SCOPED_TRACE(outcome);
        PError stored;
        // The stored error and the thrown one come from the same call site, so their strings must
        // match.
        sampleOperation(outcome, &stored);
        try {
            sampleOperation(outcome);
            ADD_FAILURE() << "no exception";
        } catch (const PError& thrown) {
            EXPECT_EQ(stored.toString(), thrown.toString());
        }
    }
}

TEST(FailureConventionTest, ErrorOfACalleeTravelsUnchanged)
{
    PError error;
    EXPECT_FALSE(outerOperation(&error));
    EXPECT_EQ(100, error.code());
    EXPECT_EQ(L"inner", error.message().toStdWString());
    EXPECT_TRUE(error.file() == PString(__FILE__));
    // The same failure propagates as a thrown PError when no pointer is given.
    EXPECT_THROW(outerOperation(), PError);
}

TEST(FailureConventionTest, CaptureErrorReturnsTheOutcome)
{
    const PError ok = captureError([] {});
    EXPECT_EQ(0, ok.code());

    // Same-line trick: the stamped line is that of the captureError call; with no catch-all text
    // the message stays empty.
    const int line = __LINE__; const PError caught = captureError([] { throw std::logic_error("x"); });
    EXPECT_EQ(1, caught.code());
    EXPECT_TRUE(caught.message().isEmpty());
    EXPECT_EQ(line, caught.line());
}

} // namespace
