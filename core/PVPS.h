/*
 * Declares the VPS encoder: through its PEncoding overrides it accepts every text for encoding and
 * no bytes for decoding.
 */
#ifndef PVPS_H
#define PVPS_H

#include "core/PEncoding.h"

// VPS: one byte per letter.
class PVPS : public PEncoding
{
public:
    PVPS();
    ~PVPS() override;

    bool canEncode(const std::wstring& text) const override;
    bool canDecode(const std::string& bytes) const override;
    std::string encode(const std::wstring& text) const override;
};

#endif
