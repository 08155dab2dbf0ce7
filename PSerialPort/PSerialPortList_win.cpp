/*
 * Lists serial ports on Windows from the SERIALCOMM key under HKEY_LOCAL_MACHINE, turning each
 * value's text into UTF-8. A key that cannot be opened yields an empty list. A value that cannot
 * be enumerated or read is skipped, and an exception ends the walk with the names gathered so far;
 * in both cases the key is still closed.
 */
#include "PSerialPort/PSerialPort.h"

#include "core/PString.h"

#include <windows.h>

namespace {

const DWORD nameCapacity = 16383;
const DWORD dataCapacity = 1024;

} // namespace

// The port names are the value data of the SERIALCOMM key, in the registry's order.
std::vector<std::string> PSerialPort::availablePorts()
{
    std::vector<std::string> names;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key)
        != ERROR_SUCCESS)
        return names;

    try {
        wchar_t className[260];
        DWORD classLength = 260;
        DWORD valueCount = 0;
        // A failed query leaves no values to walk, and the key is still closed below.
        if (RegQueryInfoKeyW(key, className, &classLength, nullptr, nullptr, nullptr, nullptr,
                             &valueCount, nullptr, nullptr, nullptr, nullptr)
            != ERROR_SUCCESS)
            valueCount = 0;

        std::wstring valueName(nameCapacity, L'\0');
        wchar_t data[dataCapacity / sizeof(wchar_t)];
        for (DWORD index = 0; index < valueCount; ++index) {
            // The length is reset before each call, because the call overwrites it with the length
            // it wrote.
            DWORD nameLength = nameCapacity;
            if (RegEnumValueW(key, index, &valueName[0], &nameLength, nullptr, nullptr, nullptr,
                              nullptr)
                != ERROR_SUCCESS)
                continue;
            DWORD dataSize = dataCapacity;
            if (RegQueryValueExW(key, valueName.c_str(), nullptr, nullptr,
                                 reinterpret_cast<BYTE*>(data), &dataSize)
                != ERROR_SUCCESS)
                continue;
            // The data may end with its own terminator or with none, so the scan stops at the
            // first null or at the byte count: 10 bytes give at most 5 units.
            const size_t units = dataSize / sizeof(wchar_t);
            size_t length = 0;
            while (length < units && data[length] != L'\0')
                ++length;
            names.push_back(toUtf8(std::wstring(data, length)));
        }
    } catch (...) {
    }

    RegCloseKey(key);
    return names;
}
