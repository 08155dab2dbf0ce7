#include "core/PEncoding.h"

// canEncode, canDecode and encode live in PEncoding_win.cpp and PEncoding_linux.cpp.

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

std::wstring PEncoding::decode(const std::string&) const
{
    return std::wstring();
}
