/*
 * Builds the errors of the failure convention: raiseError throws one with the caller's place, and
 * unexpectedError makes code 1 for foreign exceptions. A null file becomes an empty file name.
 */
#include "core/PFailure.h"

void raiseError(int code, const PString& message, const char* file, int line)
{
    throw PError(code, message, PString(file ? file : ""), PString(), line);
}

PError unexpectedError(const char* catchAllMessage, const char* file, int line)
{
    return unexpectedError(catchAllMessage ? PString(catchAllMessage) : PString(), file, line);
}

PError unexpectedError(const PString& catchAllMessage, const char* file, int line)
{
    return PError(1, catchAllMessage, PString(file ? file : ""), PString(), line);
}
