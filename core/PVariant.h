#ifndef PVARIANT_H
#define PVARIANT_H

#include "core/PByteArray.h"

#include <cstdint>
#include <memory>
#include <string>

class PVariantPrivate
{
public:
    int32_t type = 0;    // 0 empty; 0x100 integers, 0x200 floating point, 0x400 text, 0x800 bytes
    uint64_t value = 0;  // numbers, in the low-order bytes
    PByteArray bytes;    // text and byte blocks
};

// A tagged value. Copies share one record.
//
// Codes: 0 empty; 257 int8, 259 int16, 261 int, 263 long, 265 int64,
// 267 uint8, 268 uint16, 269 uint32, 270 uint64 (258, 260, 262, 264, 266
// unsigned twins without constructors); 513 float, 514 double;
// 1025 narrow text, 1026 wide text; 2048, 2049 byte blocks.
class PVariant
{
public:
    PVariant();
    PVariant(const PVariant& other);
    // Leaves `other` without a record: it may only be destroyed or assigned.
    PVariant(PVariant&& other) noexcept;
    PVariant& operator=(const PVariant& other);
    ~PVariant();

    PVariant(signed char value);
    PVariant(short value);
    PVariant(int value);
    PVariant(long value);
    PVariant(long long value);
    PVariant(unsigned char value);
    PVariant(unsigned short value);
    PVariant(unsigned int value);
    PVariant(unsigned long long value);
    PVariant(float value);
    PVariant(double value);
    // Stores the text with its terminating zero byte.
    PVariant(const char* text);
    PVariant(const std::string& text);
    PVariant(const wchar_t* text);
    PVariant(const std::wstring& text);
    PVariant(const PByteArray& bytes);
    PVariant(const void* data, uint32_t size);

    int type() const;
    bool isValid() const;

    // Integer getters: the low bits of the stored value (ok = true) or a
    // converted floating-point value (16 bits and wider only, ok = false).
    signed char toChar(bool* ok = nullptr) const;
    unsigned char toUChar(bool* ok = nullptr) const;
    short toShort(bool* ok = nullptr) const;
    unsigned short toUShort(bool* ok = nullptr) const;
    int toInt(bool* ok = nullptr) const;
    unsigned int toUInt(bool* ok = nullptr) const;
    long toLong(bool* ok = nullptr) const;
    unsigned long toULong(bool* ok = nullptr) const;
    long long toLongLong(bool* ok = nullptr) const;
    unsigned long long toULongLong(bool* ok = nullptr) const;

    uint8_t toInt8(bool* ok = nullptr) const;
    uint16_t toInt16(bool* ok = nullptr) const;
    uint32_t toInt32(bool* ok = nullptr) const;
    uint64_t toInt64(bool* ok = nullptr) const;

    float toFloat(bool* ok = nullptr) const;
    double toDouble(bool* ok = nullptr) const;

    std::string toStdString() const;
    std::wstring toStdWString() const;
    PByteArray toByteArray() const;

    // Gives this value a record of its own when it is shared.
    void detach();

private:
    std::shared_ptr<PVariantPrivate> d;
};

#endif // PVARIANT_H
