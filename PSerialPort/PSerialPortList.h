#ifndef PSERIALPORTLIST_H
#define PSERIALPORTLIST_H

#include <cstdint>
#include <string>
#include <vector>

// The Linux serial-port list.

// The number's decimal digits: no sign, no grouping, no leading zeros.
std::string numberToDecimal(const uint32_t& number);

// The serial device files under `directory` (ttyS*, then ttyACM*, then
// ttyUSB*, each kind in numeric order), named relative to the directory.
// PSerialPort::availablePorts lists "/dev/" with it.
std::vector<std::string> serialPortsIn(const std::string& directory);

#endif // PSERIALPORTLIST_H
