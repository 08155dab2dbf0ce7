#ifndef PLINEWRITE_H
#define PLINEWRITE_H

#include <boost/asio/serial_port.hpp>
#include <boost/system/error_code.hpp>

#include <cstddef>

// The platform's part of PSerialPort's writes: a write waits for a line that
// takes no byte at most this long, then gives up. Far above what one command
// or text line needs at the slowest speed offered, far below what a cashier
// waits before taking the till for hung.
constexpr int lineStallLimitMs = 5000;

// Sets up a port just opened for writes bounded by lineStallLimitMs.
void boundLineWrites(boost::asio::serial_port& port);

// Writes what the line takes of `length` bytes, waiting for room at most
// lineStallLimitMs. Answers the number of bytes written; 0 without an error
// in `code` when the line took none within the limit.
std::size_t writeSomeWithinLimit(boost::asio::serial_port& port, const char* data, std::size_t length,
                                 boost::system::error_code& code);

// The system's error for a line that took no byte within the limit.
boost::system::error_code lineStalled();

#endif // PLINEWRITE_H
