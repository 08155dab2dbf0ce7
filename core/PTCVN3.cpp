/*
 * Encode-only code set. canEncode accepts any text, canDecode always refuses, and encode converts
 * through encodeByTable with the tcvn3 table.
 */
#include "core/PTCVN3.h"

#include "core/codeSetTable.h"

PTCVN3::PTCVN3()
    : PEncoding(111258, "TCVN3", 0, std::string(), std::string())
{
}

PTCVN3::~PTCVN3() = default;

bool PTCVN3::canEncode(const std::wstring&) const
{
    return true;
}

bool PTCVN3::canDecode(const std::string&) const
{
    return false;
}

std::string PTCVN3::encode(const std::wstring& text) const
{
    return encodeByTable(text, codeSetTable::tcvn3);
}
