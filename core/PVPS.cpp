/*
 * Encodes any text by the VPS table, with unmapped non-ASCII characters becoming '?'; canDecode
 * always refuses.
 */
#include "core/PVPS.h"

#include "core/codeSetTable.h"

PVPS::PVPS()
{
}

PVPS::~PVPS() = default;

bool PVPS::canEncode(const std::wstring&) const
{
    return true;
}

bool PVPS::canDecode(const std::string&) const
{
    return false;
}

std::string PVPS::encode(const std::wstring& text) const
{
    return encodeByTable(text, codeSetTable::vps);
}
