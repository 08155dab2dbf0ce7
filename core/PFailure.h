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
//       });
//   }

// Throws PError(code, message, file, PString(), line) of the calling statement.
[[noreturn]] void raiseError(int code, const PString& message,
                             const char* file = __builtin_FILE(), int line = __builtin_LINE());

// Runs `body`. The outcome is code 0 on success, the thrown PError as it was
// raised, or code 1 with `catchAllMessage` and the caller's place for any
// other exception.
template <class Body>
PError captureError(Body&& body, const PString& catchAllMessage = PString(),
                    const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    try {
        body();
    } catch (const PError& error) {
        return error;
    } catch (...) {
        return PError(1, catchAllMessage, PString(file ? file : ""), PString(), line);
    }
    return PError();
}

// captureError, then storeOrThrow(error, outcome). True when the outcome is code 0.
template <class Body>
bool runGuarded(PError* error, Body&& body, const PString& catchAllMessage = PString(),
                const char* file = __builtin_FILE(), int line = __builtin_LINE())
{
    const PError outcome = captureError(std::forward<Body>(body), catchAllMessage, file, line);
    storeOrThrow(error, outcome);
    return outcome.code() == 0;
}

#endif // PFAILURE_H
