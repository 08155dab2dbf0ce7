/*
 * Implements a copy-shared tagged value. Each value constructor builds a fresh record holding a
 * type code, a 64-bit numeric field and a byte block, and copies share that record through a
 * shared_ptr until detach gives one its own. Integers are stored zero-extended in the numeric
 * field, floats and doubles as their bit patterns, and texts and byte blocks in the byte block.
 * The getters branch on the code: bit 0x100 marks integers, 513 and 514 the floating types, and
 * codes above 1024 the byte-backed kinds. A getter given an unrelated kind returns zero or an
 * empty result.
 */
#include "core/PVariant.h"

#include "core/PString.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

namespace {

const int32_t TypeEmpty = 0;
// This bit is set in every integer code 257..270 and clear in the float, text and byte codes (513
// = 0x201, 1025 = 0x401, 2049 = 0x801), so one AND tells integers apart.
const int32_t IntegerBit = 0x100;
const int32_t TypeInt8 = 257;
const int32_t TypeInt16 = 259;
const int32_t TypeInt32 = 261;
const int32_t TypeLong = 263;
const int32_t TypeULong = 264;
const int32_t TypeInt64 = 265;
const int32_t TypeUInt64Plain = 266;
const int32_t TypeUInt8 = 267;
const int32_t TypeUInt16 = 268;
const int32_t TypeUInt32 = 269;
const int32_t TypeUInt64 = 270;
const int32_t TypeFloat = 513;
const int32_t TypeDouble = 514;
const int32_t TypeText = 1025;
const int32_t TypeWideText = 1026;
const int32_t TypeBytes = 2049;

template <class T>
void storeInteger(PVariantPrivate& record, int32_t type, T value)
{
    // Casting through the unsigned type zero-extends, so int -1 is stored as 0x00000000FFFFFFFF
    // rather than sign-extended; the narrowing integer getters then recover -1 from the low bits.
    typedef typename std::make_unsigned<T>::type Unsigned;
    record.type = type;
    record.value = static_cast<uint64_t>(static_cast<Unsigned>(value));
}

void setOk(bool* ok, bool value)
{
    if (ok)
        *ok = value;
}

float storedFloat(const PVariantPrivate& record)
{
    // A float occupies the low 32 bits of the field, as the float constructor writes it.
    const uint32_t bits = static_cast<uint32_t>(record.value);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double storedDouble(const PVariantPrivate& record)
{
    double value;
    std::memcpy(&value, &record.value, sizeof value);
    return value;
}

// The 64-bit field is read as signed, except for the unsigned 64-bit codes.
bool readsUnsigned(const PVariantPrivate& record)
{
    return record.type == TypeULong || record.type == TypeUInt64Plain || record.type == TypeUInt64;
}

double storedIntegerAsDouble(const PVariantPrivate& record)
{
    if (readsUnsigned(record))
        return static_cast<double>(record.value);
    return static_cast<double>(static_cast<int64_t>(record.value));
}

// Converted straight to float: going through double would round twice.
float storedIntegerAsFloat(const PVariantPrivate& record)
{
    if (readsUnsigned(record))
        return static_cast<float>(record.value);
    return static_cast<float>(static_cast<int64_t>(record.value));
}

// Truncates toward zero; a value outside the range of T (or NaN) gives 0.
template <class T>
T fromFloating(double value)
{
    if (std::isnan(value))
        return 0;
    const double truncated = std::trunc(value);
    const double lowest = static_cast<double>(std::numeric_limits<T>::lowest());
    // digits counts value bits, so for int the limit is 2^31 = 2147483648: 2147483647.9 truncates
    // to 2147483647 and is kept, 3e9 gives 0, and -2.7 gives -2.
    const double limit = std::ldexp(1.0, std::numeric_limits<T>::digits);
    if (truncated < lowest || truncated >= limit)
        return 0;
    return static_cast<T>(truncated);
}

template <class T>
T integerValue(const PVariantPrivate& record, bool* ok, bool convertsFloating)
{
    if (record.type & IntegerBit) {
        setOk(ok, true);
        // Keeps only the low bits of the stored value; for example, a uint64 of 300 read by
        // toUChar gives 44.
        return static_cast<T>(record.value);
    }
    // Floating values are still converted below but report ok false; text, bytes and the empty
    // code give 0.
    setOk(ok, false);
    if (convertsFloating) {
        if (record.type == TypeFloat)
            return fromFloating<T>(storedFloat(record));
        if (record.type == TypeDouble)
            return fromFloating<T>(storedDouble(record));
    }
    return 0;
}

uint32_t numericWidth(int32_t type)
{
    // Returns the number of bytes of the numeric field that toByteArray copies; codes outside the
    // integer and floating sets give 0.
    switch (type) {
    case 257: case 258: case 267:
        return 1;
    case 259: case 260: case 268:
        return 2;
    case 261: case 262: case 263: case 264: case 269: case 513:
        return 4;
    case 265: case 266: case 270: case 514:
        return 8;
    default:
        return 0;
    }
}

} // namespace

PVariant::PVariant()
    : d(sharedEmptyRecord<PVariantPrivate>())
{
}

PVariant::PVariant(const PVariant& other)
    : d(other.d)
{
}

PVariant::PVariant(PVariant&& other) noexcept
    : d(std::move(other.d))
{
}

PVariant& PVariant::operator=(const PVariant& other)
{
    // Shares the other value's record; nothing is copied until detach.
    d = other.d;
    return *this;
}

PVariant::~PVariant()
{
}

PVariant::PVariant(signed char value)
    : d(std::make_shared<PVariantPrivate>())
{
    storeInteger(*d, TypeInt8, value);
}

PVariant::PVariant(short value)
    : d(std::make_shared<PVariantPrivate>())
{
    storeInteger(*d, TypeInt16, value);
}

PVariant::PVariant(int value)
    : d(std::make_shared<PVariantPrivate>())
{
    storeInteger(*d, TypeInt32, value);
}

PVariant::PVariant(long value)
    : d(std::make_shared<PVariantPrivate>())
{
    storeInteger(*d, TypeLong, value);
}

PVariant::PVariant(long long value)
    : d(std::make_shared<PVariantPrivate>())
{
    storeInteger(*d, TypeInt64, value);
}

PVariant::PVariant(unsigned char value)
    : d(std::make_shared<PVariantPrivate>())
{
    storeInteger(*d, TypeUInt8, value);
}

PVariant::PVariant(unsigned short value)
    : d(std::make_shared<PVariantPrivate>())
{
    storeInteger(*d, TypeUInt16, value);
}

PVariant::PVariant(unsigned int value)
    : d(std::make_shared<PVariantPrivate>())
{
    storeInteger(*d, TypeUInt32, value);
}

PVariant::PVariant(unsigned long long value)
    : d(std::make_shared<PVariantPrivate>())
{
    storeInteger(*d, TypeUInt64, value);
}

PVariant::PVariant(float value)
    : d(std::make_shared<PVariantPrivate>())
{
    uint32_t bits;
    // The bit pattern goes into the low 32 bits, and the upper half stays zero from the freshly
    // made record.
    std::memcpy(&bits, &value, sizeof bits);
    d->type = TypeFloat;
    d->value = bits;
}

PVariant::PVariant(double value)
    : d(std::make_shared<PVariantPrivate>())
{
    d->type = TypeDouble;
    std::memcpy(&d->value, &value, sizeof value);
}

PVariant::PVariant(const char* text)
    : d(std::make_shared<PVariantPrivate>())
{
    d->type = TypeText;
    d->bytes = PByteArray(text);
}

PVariant::PVariant(const std::string& text)
    : d(std::make_shared<PVariantPrivate>())
{
    d->type = TypeText;
    d->bytes = PByteArray(text.data(), static_cast<uint32_t>(text.size()));
}

PVariant::PVariant(const wchar_t* text)
    : PVariant(std::wstring(text ? text : L""))
{
}

PVariant::PVariant(const std::wstring& text)
    : d(std::make_shared<PVariantPrivate>())
{
    d->type = TypeWideText;
    // The raw wchar_t units are stored, so the byte count is length times sizeof(wchar_t): 3
    // characters give 12 bytes where wchar_t is 4 bytes wide.
    d->bytes = PByteArray(text.data(), static_cast<uint32_t>(text.size() * sizeof(wchar_t)));
}

PVariant::PVariant(const PByteArray& bytes)
    : d(std::make_shared<PVariantPrivate>())
{
    d->type = TypeBytes;
    d->bytes = bytes;
}

PVariant::PVariant(const void* data, uint32_t size)
    : d(std::make_shared<PVariantPrivate>())
{
    d->type = TypeBytes;
    d->bytes = PByteArray(data, size);
}

int PVariant::type() const
{
    return d->type;
}

bool PVariant::isValid() const
{
    return d->type != TypeEmpty;
}

signed char PVariant::toChar(bool* ok) const
{
    return integerValue<signed char>(*d, ok, false);
}

unsigned char PVariant::toUChar(bool* ok) const
{
    return integerValue<unsigned char>(*d, ok, false);
}

short PVariant::toShort(bool* ok) const
{
    return integerValue<short>(*d, ok, true);
}

unsigned short PVariant::toUShort(bool* ok) const
{
    return integerValue<unsigned short>(*d, ok, true);
}

int PVariant::toInt(bool* ok) const
{
    return integerValue<int>(*d, ok, true);
}

unsigned int PVariant::toUInt(bool* ok) const
{
    return integerValue<unsigned int>(*d, ok, true);
}

long PVariant::toLong(bool* ok) const
{
    return integerValue<long>(*d, ok, true);
}

unsigned long PVariant::toULong(bool* ok) const
{
    return integerValue<unsigned long>(*d, ok, true);
}

long long PVariant::toLongLong(bool* ok) const
{
    return integerValue<long long>(*d, ok, true);
}

unsigned long long PVariant::toULongLong(bool* ok) const
{
    return integerValue<unsigned long long>(*d, ok, true);
}

uint8_t PVariant::toInt8(bool* ok) const
{
    return toUChar(ok);
}

uint16_t PVariant::toInt16(bool* ok) const
{
    return toUShort(ok);
}

uint32_t PVariant::toInt32(bool* ok) const
{
    return toUInt(ok);
}

uint64_t PVariant::toInt64(bool* ok) const
{
    return toULongLong(ok);
}

float PVariant::toFloat(bool* ok) const
{
    setOk(ok, true);
    if (d->type == TypeFloat)
        return storedFloat(*d);
    if (d->type == TypeDouble) {
        const double value = storedDouble(*d);
        // Doubles beyond the float range become infinities of the same sign, so 1e300 gives
        // +infinity; NaN fails both comparisons and is cast as it is.
        if (value > std::numeric_limits<float>::max())
            return std::numeric_limits<float>::infinity();
        if (value < -std::numeric_limits<float>::max())
            return -std::numeric_limits<float>::infinity();
        return static_cast<float>(value);
    }
    // Integer codes convert straight to float, reading the unsigned 64-bit codes as unsigned and
    // all others as signed 64-bit.
    if (d->type & IntegerBit)
        return storedIntegerAsFloat(*d);
    setOk(ok, false);
    return 0;
}

double PVariant::toDouble(bool* ok) const
{
    setOk(ok, true);
    if (d->type == TypeDouble)
        return storedDouble(*d);
    // A float widens to double exactly.
    if (d->type == TypeFloat)
        return storedFloat(*d);
    if (d->type & IntegerBit)
        return storedIntegerAsDouble(*d);
    setOk(ok, false);
    return 0;
}

std::string PVariant::toStdString() const
{
    const PByteArray& bytes = d->bytes;
    if (d->type == TypeText) {
        // An empty block returns early, before constData is used.
        if (bytes.size() == 0)
            return std::string();
        return std::string(static_cast<const char*>(bytes.constData()), bytes.size());
    }
    // Wide text reaches UTF-8 through the wide getter.
    if (d->type == TypeWideText)
        return toUtf8(toStdWString());
    return std::string();
}

std::wstring PVariant::toStdWString() const
{
    const PByteArray& bytes = d->bytes;
    if (d->type == TypeWideText) {
        // Trailing bytes that do not fill a whole wchar_t are dropped.
        const size_t units = bytes.size() / sizeof(wchar_t);
        std::wstring text(units, L'\0');
        if (units)
            std::memcpy(&text[0], bytes.constData(), units * sizeof(wchar_t));
        return text;
    }
    if (d->type == TypeText)
        return fromUtf8(toStdString());
    return std::wstring();
}

PByteArray PVariant::toByteArray() const
{
    // Codes above 1024 are the text and byte kinds (1025, 1026, 2048, 2049), which return their
    // stored block.
    if (d->type > 1024)
        return d->bytes;
    const uint32_t width = numericWidth(d->type);
    if (width == 0)
        return PByteArray();
    // Copies the first width bytes of the 64-bit field as they lie in memory, for example 4 for an
    // int or a float.
    return PByteArray(&d->value, width);
}

void PVariant::detach()
{
    // Only a shared record is copied; afterwards this value's record is not shared with any other
    // PVariant.
    if (d.use_count() > 1)
        d = std::make_shared<PVariantPrivate>(*d);
}
