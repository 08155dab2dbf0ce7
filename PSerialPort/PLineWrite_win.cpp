#include "PSerialPort/PLineWrite.h"

#include <boost/asio/buffer.hpp>
#include <boost/system/system_error.hpp>

#include <windows.h>

// The port's write timeouts bound every write call: after the constant the
// call returns with what went out, possibly nothing. The read timeouts the
// serial library set stay as they are.
void boundLineWrites(boost::asio::serial_port& port)
{
    COMMTIMEOUTS timeouts;
    if (!::GetCommTimeouts(port.native_handle(), &timeouts))
        throw boost::system::system_error(static_cast<int>(::GetLastError()), boost::system::system_category());
    timeouts.WriteTotalTimeoutMultiplier = 0;
    timeouts.WriteTotalTimeoutConstant = lineStallLimitMs;
    if (!::SetCommTimeouts(port.native_handle(), &timeouts))
        throw boost::system::system_error(static_cast<int>(::GetLastError()), boost::system::system_category());
}

std::size_t writeSomeWithinLimit(boost::asio::serial_port& port, const char* data, std::size_t length,
                                 boost::system::error_code& code)
{
    return port.write_some(boost::asio::buffer(data, length), code);
}

boost::system::error_code lineStalled()
{
    return boost::system::error_code(ERROR_TIMEOUT, boost::system::system_category());
}
