/*
 * Encodes any text by the VISCII table, one byte per mapped letter; canDecode always answers
 * false, so decoding is refused.
 */
#include "core/PVISCII.h"

#include "core/codeSetTable.h"

PVISCII::PVISCII()
{
}

PVISCII::~PVISCII() = default;

bool PVISCII::canEncode(const std::wstring&) const
{
    return true;
}

bool PVISCII::canDecode(const std::string&) const
{
    return false;
}

std::string PVISCII::encode(const std::wstring& text) const
{
    return encodeByTable(text, codeSetTable::viscii);
}
