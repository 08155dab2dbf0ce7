/*
 * Encode-only code set. canEncode accepts any text, canDecode always refuses, and encode hands the
 * text to encodeByTableLower.
 */
#include "core/PTCVN3Low.h"

#include "core/codeSetTable.h"

PTCVN3Low::PTCVN3Low()
{
}

PTCVN3Low::~PTCVN3Low() = default;

bool PTCVN3Low::canEncode(const std::wstring&) const
{
    return true;
}

bool PTCVN3Low::canDecode(const std::string&) const
{
    return false;
}

std::string PTCVN3Low::encode(const std::wstring& text) const
{
    return encodeByTableLower(text);
}
