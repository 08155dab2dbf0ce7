/*
 * Encodes any text by the VILAT table, so each letter in the table becomes its plain ASCII base;
 * decoding is always refused.
 */
#include "core/PVILAT.h"

#include "core/codeSetTable.h"

PVILAT::PVILAT()
{
}

PVILAT::~PVILAT() = default;

bool PVILAT::canEncode(const std::wstring&) const
{
    return true;
}

bool PVILAT::canDecode(const std::string&) const
{
    return false;
}

std::string PVILAT::encode(const std::wstring& text) const
{
    return encodeByTable(text, codeSetTable::vilat);
}
