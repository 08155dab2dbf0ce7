#ifndef PVNI_H
#define PVNI_H

#include "core/PEncoding.h"

// VNI: one or two bytes per letter.
class PVNI : public PEncoding
{
public:
    PVNI();
    ~PVNI() override;

    bool canEncode(const std::wstring& text) const override;
    bool canDecode(const std::string& bytes) const override;
    std::string encode(const std::wstring& text) const override;
};

#endif
