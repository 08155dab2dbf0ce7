/*
 * Encodes by the vniShort table, which keeps only the last byte of each VNI entry; canDecode
 * always answers false.
 */
#include "core/PVNIShort.h"

#include "core/codeSetTable.h"

PVNIShort::PVNIShort()
{
}

PVNIShort::~PVNIShort() = default;

bool PVNIShort::canEncode(const std::wstring&) const
{
    return true;
}

bool PVNIShort::canDecode(const std::string&) const
{
    return false;
}

std::string PVNIShort::encode(const std::wstring& text) const
{
    return encodeByTable(text, codeSetTable::vniShort);
}
