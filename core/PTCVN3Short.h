#ifndef PTCVN3SHORT_H
#define PTCVN3SHORT_H

#include "core/PEncoding.h"

// TCVN3_SHORT: one byte per letter; capitals lose their tone mark.
class PTCVN3Short : public PEncoding
{
public:
    PTCVN3Short();
    ~PTCVN3Short() override;

    bool canEncode(const std::wstring& text) const override;
    bool canDecode(const std::string& bytes) const override;
    std::string encode(const std::wstring& text) const override;
};

#endif
