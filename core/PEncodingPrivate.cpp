/*
 * Constructors, copy and destructor of the record of one code set. The copy members are defaulted,
 * so a copy carries all five fields member by member.
 */
#include "core/PEncodingPrivate.h"

// A default record has id 0, code page 0 and empty name and charset strings.
PEncodingPrivate::PEncodingPrivate()
    : id(0), codePage(0)
{
}

PEncodingPrivate::PEncodingPrivate(const int& id, const std::string& name, const int& codePage,
                                   const std::string& charsetA, const std::string& charsetB)
    : id(id), name(name), codePage(codePage), charsetA(charsetA), charsetB(charsetB)
{
}

PEncodingPrivate::PEncodingPrivate(const PEncodingPrivate& other) = default;

PEncodingPrivate& PEncodingPrivate::operator=(const PEncodingPrivate& other) = default;

PEncodingPrivate::~PEncodingPrivate() = default;
