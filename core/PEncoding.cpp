/*
 * Converts wide text into the bytes of the code set described by a record. Each PEncoding owns its
 * record, and copies duplicate it instead of sharing it. encode checks the record with canEncode
 * and then runs the platform conversion. Any failure there that is not already a PError is turned
 * into PError 1.
 */
#include "core/PEncoding.h"

#include "core/PFailure.h"

#include <exception>
#include <new>

// canEncode, canDecode and convertCodePage live in PEncoding_win.cpp and PEncoding_linux.cpp.

PEncoding::PEncoding()
    : d(std::make_shared<PEncodingPrivate>())
{
}

PEncoding::PEncoding(const int& id, const std::string& name, const int& codePage,
                     const std::string& charsetA, const std::string& charsetB)
    : d(std::make_shared<PEncodingPrivate>(id, name, codePage, charsetA, charsetB))
{
}

PEncoding::PEncoding(const PEncodingPrivate& record)
    : d(std::make_shared<PEncodingPrivate>(record))
{
}

PEncoding::PEncoding(const PEncoding& other)
    : d(std::make_shared<PEncodingPrivate>(*other.d))
{
}

PEncoding& PEncoding::operator=(const PEncoding& other)
{
    if (this != &other)
        d = std::make_shared<PEncodingPrivate>(*other.d);
    return *this;
}

PEncoding::~PEncoding() = default;

std::string PEncoding::encode(const std::wstring& text) const
{
    // A refused record yields empty text without calling the conversion.
    if (!canEncode(text))
        return std::string();
    try {
        return convertCodePage(text);
    } catch (const PError&) {
        throw;
    } catch (const std::bad_alloc&) {
        raiseUnconvertible("out of memory");
    } catch (const std::exception& failure) {
        raiseUnconvertible(failure.what());
    } catch (...) {
        raiseUnconvertible("unexpected failure");
    }
}

std::wstring PEncoding::decode(const std::string&) const
{
    return std::wstring();
}

void PEncoding::raiseUnconvertible(const std::string& cause) const
{
    // For example, id 1258 with cause "out of memory" gives "Code set 1258 cannot be converted:
    // out of memory".
    raiseError(1, PString::format("Code set %d cannot be converted: %s", d->id, cause.c_str()));
}
