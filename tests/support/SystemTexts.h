#ifndef TESTS_SUPPORT_SYSTEMTEXTS_H
#define TESTS_SUPPORT_SYSTEMTEXTS_H

#include <boost/system/error_code.hpp>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

#include <string>

// The system's text for an operation that timed out, as a port error ends
// with it.
inline std::string timeoutText()
{
#ifdef _WIN32
    return boost::system::error_code(ERROR_TIMEOUT, boost::system::system_category()).message();
#else
    return boost::system::error_code(ETIMEDOUT, boost::system::system_category()).message();
#endif
}

#endif // TESTS_SUPPORT_SYSTEMTEXTS_H
