#ifndef PTCVN3LOW_H
#define PTCVN3LOW_H

#include "core/PEncoding.h"

// TCVN3_LOW: every letter in its small form, ASCII capitals included.
class PTCVN3Low : public PEncoding
{
public:
    PTCVN3Low();
    ~PTCVN3Low() override;

    bool canEncode(const std::wstring& text) const override;
    bool canDecode(const std::string& bytes) const override;
    std::string encode(const std::wstring& text) const override;
};

#endif
