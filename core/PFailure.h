#ifndef PFAILURE_H
#define PFAILURE_H

#include "core/PError.h"
#include "core/PString.h"

#include <utility>

// The failure convention of every fallible operation:
//
//   bool Thing::doIt(..., PError* error)
//   {
//       return runGuarded(error, [&] {
//           ...
//           raiseError(200, "message");
//       }, "catch-all message");
//   }
//
// On success nothing is built but the empty outcome: messages are made only
// when a failure happens.

// Throws PError(code, message, file, PString(), line) of the calling statement.
[[noreturn]] void raiseError(int code, const PString& message,
                             const char* file = __builtin_FILE(), int line = __builtin_LINE());

// The outcome of a caught exception that is no PError: code 1 with the
// catch-all message (UTF-8, null for none) and the catching operation's place.
PError unexpectedError(const char* catchAllMessage, const char* file, int line);
PError unexpectedError(const PString& catchAllMessage, const char* file, int line);

template <class Body, class Message>
PError captureErrorWith(Body&& body, const Message& catchAllMessage, const char* file, int line)
{
    try {
        body();
    } catch (const PError& error) {
        return error;
    } catch (...) {
        return unexpectedError(catchAllMessage, file, line);
    }
    return PError();
}

// Runs `body`. The outcome is code 0 on success, the thrown PError as it was
// raised, or code 1 with `catchAllMessage` and the caller's place for any
// other exception.
template <class Body>
PError captureError(Body&& body, const char* catchAllMessage = nullptr,
                    const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    return captureErrorWith(std::forward<Body>(body), catchAllMessage, file, line);
}

template <class Body>
PError captureError(Body&& body, const PString& catchAllMessage,
                    const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    return captureErrorWith(std::forward<Body>(body), catchAllMessage, file, line);
}

// Runs `body`, then hands its outcome to storeOrThrow(error, outcome). True
// when the outcome is code 0. A success builds no outcome unless `error`
// asks for one.
template <class Body, class Message>
bool runGuardedWith(PError* error, Body&& body, const Message& catchAllMessage, const char* file, int line)
{
    try {
        body();
    } catch (const PError& caught) {
        storeOrThrow(error, caught);
        return caught.code() == 0;
    } catch (...) {
        storeOrThrow(error, unexpectedError(catchAllMessage, file, line));
        return false;
    }
    if (error)
        *error = PError();
    return true;
}

template <class Body>
bool runGuarded(PError* error, Body&& body, const char* catchAllMessage = nullptr,
                const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    return runGuardedWith(error, std::forward<Body>(body), catchAllMessage, file, line);
}

template <class Body>
bool runGuarded(PError* error, Body&& body, const PString& catchAllMessage,
                const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    return runGuardedWith(error, std::forward<Body>(body), catchAllMessage, file, line);
}

#endif // PFAILURE_H
