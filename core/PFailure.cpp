#include "core/PFailure.h"

void raiseError(int code, const PString& message, const char* file, int line)
{
    throw PError(code, message, PString(file ? file : ""), PString(), line);
}
