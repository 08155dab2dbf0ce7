/*
 * Declares the VILAT encoder, which strips diacritics from letters when encoding and answers false
 * to every canDecode.
 */
#ifndef PVILAT_H
#define PVILAT_H

#include "core/PEncoding.h"

// VILAT: every letter without its diacritics.
class PVILAT : public PEncoding
{
public:
    PVILAT();
    ~PVILAT() override;

    bool canEncode(const std::wstring& text) const override;
    bool canDecode(const std::string& bytes) const override;
    std::string encode(const std::wstring& text) const override;
};

#endif
