/*
 * Encode-only code set. canEncode accepts any text, canDecode always refuses, and encode converts
 * through encodeByTable with the tcvn3Short table.
 */
#include "core/PTCVN3Short.h"

#include "core/codeSetTable.h"

// Code page 0 and empty charsets: the table alone does the conversion.
PTCVN3Short::PTCVN3Short()
    : PEncoding(101258, "TCVN3_SHORT", 0, std::string(), std::string())
{
}

PTCVN3Short::~PTCVN3Short() = default;

bool PTCVN3Short::canEncode(const std::wstring&) const
{
    return true;
}

bool PTCVN3Short::canDecode(const std::string&) const
{
    return false;
}

std::string PTCVN3Short::encode(const std::wstring& text) const
{
    return encodeByTable(text, codeSetTable::tcvn3Short);
}
