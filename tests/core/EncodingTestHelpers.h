/*
 * Converts between space-separated hex text and raw bytes, for writing byte expectations and
 * printing readable failures.
 */
#ifndef ENCODINGTESTHELPERS_H
#define ENCODINGTESTHELPERS_H

#include <cstdio>
#include <string>

// "41 B5" -> the two bytes 0x41 0xB5.
inline std::string bytesFromHex(const std::string& hex)
{
    std::string bytes;
    // Steps three characters per byte, two digits and a space; "41 B5" is read at 0 and 3. A
    // trailing lone digit is skipped.
    for (size_t i = 0; i + 1 < hex.size(); i += 3)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// The bytes as "41 B5", for readable failures.
inline std::string hexOf(const std::string& bytes)
{
    std::string hex;
    for (const char byte : bytes) {
        char part[4];
        // The unsigned char cast makes 0xB5 print "B5" rather than a sign-extended value; part
        // holds two digits and the NUL.
        std::snprintf(part, sizeof part, "%02X", static_cast<unsigned char>(byte));
        if (!hex.empty())
            hex += ' ';
        hex += part;
    }
    return hex;
}

#endif
