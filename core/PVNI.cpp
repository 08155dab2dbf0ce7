/*
 * Encodes any text by the VNI table, with ASCII passing through unchanged; canDecode always
 * refuses decoding.
 */
#include "core/PVNI.h"

#include "core/codeSetTable.h"

PVNI::PVNI()
{
}

PVNI::~PVNI() = default;

bool PVNI::canEncode(const std::wstring&) const
{
    return true;
}

bool PVNI::canDecode(const std::string&) const
{
    return false;
}

std::string PVNI::encode(const std::wstring& text) const
{
    return encodeByTable(text, codeSetTable::vni);
}
