/*
 * Compares the PVISCII and PTCVN3 encoders with the system's iconv converters, one letter at a
 * time. Each test encodes a single unit, skips units its encoder answers with "?", compares both
 * byte strings as hex, and then checks how many letters were compared.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <iconv.h>
#include <string>

#include "core/PTCVN3.h"
#include "core/PVISCII.h"
#include "tests/core/EncodingTestHelpers.h"

namespace {

// The system's own converter for the charset, as a second source of the table bytes.
std::string iconvBytes(const char* charset, wchar_t letter)
{
    // The sentinel strings returned on failure never equal an encoder's bytes, so a missing
    // converter fails the comparison instead of crashing.
    iconv_t cd = iconv_open(charset, "WCHAR_T");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return "no converter";
    char in[sizeof(wchar_t)];
    std::memcpy(in, &letter, sizeof letter);
    char out[8];
    char* inPtr = in;
    size_t inLeft = sizeof in;
    char* outPtr = out;
    size_t outLeft = sizeof out;
    const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    if (done == static_cast<size_t>(-1))
        return "not converted";
    // Only the bytes iconv wrote: the 8 of out minus what is left.
    return std::string(out, sizeof out - outLeft);
}

bool isVietnameseLetter(wchar_t unit)
{
    return (unit >= 0x00C0 && unit <= 0x01B0) || (unit >= 0x1EA0 && unit <= 0x1EF9);
}

TEST(CodeSetTableLinux, VisciiLettersMatchTheSystemConverter)
{
    const PVISCII viscii;
    int letters = 0;
    for (wchar_t unit = 0x00C0; unit <= 0x1EF9; ++unit) {
        if (!isVietnameseLetter(unit))
            continue;
        const std::string ours = viscii.encode(std::wstring(1, unit));
        if (ours == "?")
            continue;
        ++letters;
        EXPECT_EQ(hexOf(ours), hexOf(iconvBytes("VISCII", unit))) << std::hex << unit;
    }
    // The count fails the test if the encoder gains or loses letters, which the "?" skip would
    // otherwise hide.
    EXPECT_EQ(letters, 134);
}

// TCVN 5712 gives the small letters and the seven toneless capitals one byte each.
TEST(CodeSetTableLinux, TcvnOneByteLettersMatchTheSystemConverter)
{
    const PTCVN3 tcvn3;
    int letters = 0;
    for (wchar_t unit = 0x00C0; unit <= 0x1EF9; ++unit) {
        if (!isVietnameseLetter(unit))
            continue;
        const std::string ours = tcvn3.encode(std::wstring(1, unit));
        // Multi-byte answers are skipped; only one-byte letters are compared.
        if (ours == "?" || ours.size() != 1)
            continue;
        ++letters;
        EXPECT_EQ(hexOf(ours), hexOf(iconvBytes("TCVN5712-1", unit))) << std::hex << unit;
    }
    EXPECT_EQ(letters, 74);
}

} // namespace
