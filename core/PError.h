#ifndef PERROR_H
#define PERROR_H

#include "core/PSharedDataPtr.h"
#include "core/PString.h"

class PErrorPrivate
{
public:
    PErrorPrivate() {}
    PErrorPrivate(const PErrorPrivate& other)
        : code(other.code)
        , message(other.message)
        , file(other.file)
        , function(other.function)
        , line(other.line)
    {
    }

    int code = 0;
    PString message;
    PString file;
    PString function;
    int line = 0;
};

// An error code with its message and the place that raised it.
// Thrown by value, caught by reference. Code 0 means no error.
class PError
{
public:
    PError();
    PError(int code, const PString& message, const PString& file, const PString& function, int line);
    PError(int code, const PString& message);
    PError(const PError& other);
    PError& operator=(const PError& other);
    ~PError();

    void setError(int code, const PString& message);
    void setSource(const PString& file, const PString& function, int line);

    int code() const;
    PString message() const;
    PString file() const;
    PString function() const;
    int line() const;

    void clear();
    // "file:function:line[code]message", empty parts left out.
    PString toString() const;

private:
    PSharedDataPtr<PErrorPrivate> d;
};

// Stores `outcome` in `*out` when given (success included); otherwise throws
// a copy of a failed outcome.
void storeOrThrow(PError* out, const PError& outcome);

#endif // PERROR_H
