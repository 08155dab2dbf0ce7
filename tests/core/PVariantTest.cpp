/*
 * Tests PVariant, a value that records a numeric type code and keeps its content as a block of
 * bytes that toByteArray hands out. Getters convert from whatever was stored and read integers as
 * their stored bits. The optional ok flag is cleared for an empty value, for a float read as an
 * integer and for text read as a number. Copies, detach and byte arrays share the block until one
 * side writes it.
 */
#include "core/PVariant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

std::string bytesOf(const PByteArray& block)
{
    if (block.size() == 0)
        return std::string();
    return std::string(static_cast<const char*>(block.constData()), block.size());
}

TEST(PVariantTest, EmptyValue)
{
    const PVariant empty;
    EXPECT_EQ(0, empty.type());
    EXPECT_FALSE(empty.isValid());
    bool ok = true;
    EXPECT_EQ(0, empty.toInt(&ok));
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(0u, empty.toULongLong(&ok));
    EXPECT_FALSE(ok);
    EXPECT_EQ(0, empty.toChar());
    EXPECT_EQ(0.0f, empty.toFloat());
    EXPECT_EQ(0.0, empty.toDouble());
    EXPECT_EQ("", empty.toStdString());
    EXPECT_EQ(L"", empty.toStdWString());
    EXPECT_EQ(0u, empty.toByteArray().size());
}

TEST(PVariantTest, TypeCodesAndStoredWidths)
{
    struct Case
    {
        const char* name;
        PVariant value;
        int type;
        std::string bytes;
    };
    // Each case gives the expected type code and the stored bytes, low byte first. A char* keeps
    // its terminating zero while std::string does not, and the pointer-and-length form stores only
    // the first 2 bytes.
    const Case cases[] = {
        { "int8", PVariant(static_cast<signed char>(-1)), 257, "\xFF" },
        { "int16", PVariant(static_cast<short>(0x0102)), 259, "\x02\x01" },
        { "int", PVariant(0x01020304), 261, "\x04\x03\x02\x01" },
        { "long", PVariant(7L), 263, std::string("\x07\0\0\0", 4) },
        { "int64", PVariant(-2LL), 265, "\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF" },
        { "uint8", PVariant(static_cast<unsigned char>(200)), 267, "\xC8" },
        { "uint16", PVariant(static_cast<unsigned short>(0xFFFF)), 268, "\xFF\xFF" },
        { "uint32", PVariant(0x80000001u), 269, std::string("\x01\0\0\x80", 4) },
        { "uint64", PVariant(1ULL), 270, std::string("\x01\0\0\0\0\0\0\0", 8) },
        { "float", PVariant(1.0f), 513, std::string("\0\0\x80\x3F", 4) },
        { "double", PVariant(1.0), 514, std::string("\0\0\0\0\0\0\xF0\x3F", 8) },
        { "char*", PVariant("ab"), 1025, std::string("ab\0", 3) },
        { "std::string", PVariant(std::string("ab")), 1025, "ab" },
        { "bytes", PVariant(PByteArray("q")), 2049, std::string("q\0", 2) },
        { "data", PVariant("xyz", 2), 2049, "xy" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.type, c.value.type());
        EXPECT_TRUE(c.value.isValid());
        EXPECT_EQ(c.bytes, bytesOf(c.value.toByteArray()));
    }
}

TEST(PVariantTest, IntegerGettersReadTheStoredBits)
{
    const PVariant minusOne(static_cast<signed char>(-1));
    bool ok = false;
    // toChar reads the stored byte as signed and gives -1, while the wider getters read the same
    // 0xFF unsigned as 255.
    EXPECT_EQ(-1, minusOne.toChar(&ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ(255, minusOne.toInt());
    EXPECT_EQ(255, minusOne.toLongLong());
    EXPECT_EQ(255.0, minusOne.toDouble());
    EXPECT_EQ(255u, minusOne.toInt8());

    const PVariant big(0x1122334455667788LL);
    // Narrow getters take the low bytes of the stored value: 0x1122334455667788 gives 0x88, 0x7788
    // and 0x55667788.
    EXPECT_EQ(0x88u, big.toUChar());
    EXPECT_EQ(0x7788u, big.toUShort());
    EXPECT_EQ(0x55667788u, big.toUInt());
    EXPECT_EQ(0x1122334455667788ULL, big.toInt64());
    EXPECT_EQ(big.toUShort(), big.toInt16());
    EXPECT_EQ(big.toUInt(), big.toInt32());

    const PVariant negative(-5);
    EXPECT_EQ(-5, negative.toInt());
    EXPECT_EQ(0xFFFFFFFBu, negative.toUInt());
    // Only four bytes were stored for an int, so toLongLong reads them unsigned and -5 comes back
    // as 0xFFFFFFFB.
    EXPECT_EQ(0xFFFFFFFBLL, negative.toLongLong());
}

TEST(PVariantTest, LongKeepsItsWidthButShowsFourBytes)
{
    // With an 8-byte long, toLong keeps all eight bytes, though the byte block shows only the low
    // four.
    if (sizeof(long) == 8) {
        const long value = static_cast<long>((1LL << 32) + 5);
        const PVariant v(value);
        EXPECT_EQ(value, v.toLong());
        EXPECT_EQ(std::string("\x05\0\0\0", 4), bytesOf(v.toByteArray()));
    } else {
        const PVariant v(-1L);
        EXPECT_EQ(-1L, v.toLong());
        EXPECT_EQ(0xFFFFFFFFLL, v.toLongLong());
    }
}

TEST(PVariantTest, FloatingPointConversions)
{
    const PVariant f(3.75f);
    bool ok = true;
    // A float read as an integer is cut toward zero (3.75 to 3, -2.9 to -2) but clears ok, while
    // toChar and toUChar give 0 instead.
    EXPECT_EQ(3, f.toInt(&ok));
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(0, f.toChar(&ok));
    EXPECT_FALSE(ok);
    EXPECT_EQ(0u, f.toUChar());
    EXPECT_EQ(3.75, f.toDouble());
    EXPECT_EQ(3.75f, f.toFloat());

    const PVariant d(2.5);
    EXPECT_EQ(2, d.toLongLong());
    EXPECT_EQ(-2, PVariant(-2.9).toInt());
    EXPECT_EQ(2.5, d.toDouble());

    const PVariant twoTo63(9223372036854775808.0);
    // 2^63 fits an unsigned 64-bit result exactly.
    EXPECT_EQ(9223372036854775808ULL, twoTo63.toULongLong());
    EXPECT_EQ(9223372036854775808ULL, twoTo63.toInt64());

    // Outside the result's range: 0.
    EXPECT_EQ(0, PVariant(1e10).toInt());
    EXPECT_EQ(0u, PVariant(-1.0).toUInt());
    EXPECT_EQ(0, PVariant(std::nan("")).toLongLong());
}

TEST(PVariantTest, FloatAndDoubleGettersKeepTheValue)
{
    EXPECT_EQ(2.5f, PVariant(2.5).toFloat());
    EXPECT_EQ(-42.0f, PVariant(-42LL).toFloat());
    // Rounded once: through a double this lands on the tie and goes down to 2^53.
    EXPECT_EQ(static_cast<float>((1LL << 53) + (1LL << 30)),
              PVariant((1LL << 53) + (1LL << 29) + 1).toFloat());
    // A double beyond the float range becomes infinity rather than 0.
    EXPECT_TRUE(std::isinf(PVariant(1e300).toFloat()));

    const unsigned long long high = 0x8000000000000001ULL;
    // An unsigned value with its top bit set stays positive as a double.
    EXPECT_GT(PVariant(high).toDouble(), 0.0);
    EXPECT_EQ(static_cast<double>(high), PVariant(high).toDouble());
    EXPECT_EQ(-1.0, PVariant(-1LL).toDouble());

    bool ok = false;
    PVariant(1).toDouble(&ok);
    EXPECT_TRUE(ok);
    PVariant("x").toFloat(&ok);
    EXPECT_FALSE(ok);
}

TEST(PVariantTest, Texts)
{
    const PVariant narrow("ab");
    // A char* variant still holds its zero byte, which the text keeps; invalid UTF-8 bytes are
    // dropped when widening, as in fromUtf8.
    EXPECT_EQ(std::string("ab\0", 3), narrow.toStdString());
    EXPECT_EQ(std::string("ab"), PVariant(std::string("ab")).toStdString());
    EXPECT_EQ(L"\x0416", PVariant(std::string("\xD0\x96")).toStdWString());
    EXPECT_EQ(L"ab", PVariant(std::string("a\xFF" "b")).toStdWString());

    const PVariant wide(L"\x0416");
    EXPECT_EQ(1026, wide.type());
    // A wide text stores sizeof(wchar_t) bytes per unit and is converted to UTF-8 for toStdString.
    EXPECT_EQ(sizeof(wchar_t), wide.toByteArray().size());
    EXPECT_EQ("\xD0\x96", wide.toStdString());
    EXPECT_EQ(L"\x0416", wide.toStdWString());
    EXPECT_EQ(L"xy", PVariant(std::wstring(L"xy")).toStdWString());

    // Numbers and byte blocks give no text.
    EXPECT_EQ("", PVariant(5).toStdString());
    EXPECT_EQ(L"", PVariant(PByteArray("q")).toStdWString());
}

TEST(PVariantTest, CopiesAndByteArraysShareTheBytes)
{
    const PVariant wide(L"ab");
    PByteArray bytes = wide.toByteArray();
    EXPECT_EQ(bytes.constData(), wide.toByteArray().constData());

    // Writing through data() gives the byte array its own block, so the variant keeps ab.
    static_cast<wchar_t*>(bytes.data())[0] = L'z';
    EXPECT_EQ(L"ab", wide.toStdWString());
    EXPECT_NE(bytes.constData(), wide.toByteArray().constData());

    const PVariant copy(wide);
    EXPECT_EQ(wide.toByteArray().constData(), copy.toByteArray().constData());

    // Reading text leaves a block shared with a reader in place.
    const PByteArray shared = copy.toByteArray();
    copy.toStdString();
    EXPECT_EQ(shared.constData(), copy.toByteArray().constData());
}

TEST(PVariantTest, DetachKeepsContent)
{
    PVariant original(std::string("abc"));
    PVariant copy(original);
    copy.detach();
    EXPECT_EQ(1025, copy.type());
    EXPECT_EQ("abc", copy.toStdString());
    // The bytes stay shared until one side writes them.
    EXPECT_EQ(original.toByteArray().constData(), copy.toByteArray().constData());

    // Assigning to the copy replaces only its content, and original keeps its string type.
    copy = PVariant(3);
    EXPECT_EQ(1025, original.type());
    EXPECT_EQ(3, copy.toInt());

    PVariant moved(std::move(copy));
    EXPECT_EQ(3, moved.toInt());
    // The moved-from copy can be assigned to again.
    copy = original;
    EXPECT_EQ("abc", copy.toStdString());
}

} // namespace
