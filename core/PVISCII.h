/*
 * Declares the VISCII encoder, which accepts every text for encoding and reports that no bytes can
 * be decoded.
 */
#ifndef PVISCII_H
#define PVISCII_H

#include "core/PEncoding.h"

// VISCII: one byte per letter.
class PVISCII : public PEncoding
{
public:
    PVISCII();
    ~PVISCII() override;

    bool canEncode(const std::wstring& text) const override;
    bool canDecode(const std::string& bytes) const override;
    std::string encode(const std::wstring& text) const override;
};

#endif
