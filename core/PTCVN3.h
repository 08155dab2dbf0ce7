#ifndef PTCVN3_H
#define PTCVN3_H

#include "core/PEncoding.h"

// TCVN3: one or two bytes per letter.
class PTCVN3 : public PEncoding
{
public:
    PTCVN3();
    ~PTCVN3() override;

    bool canEncode(const std::wstring& text) const override;
    bool canDecode(const std::string& bytes) const override;
    std::string encode(const std::wstring& text) const override;
};

#endif
