#ifndef PVNISHORT_H
#define PVNISHORT_H

#include "core/PEncoding.h"

// VNI_SHORT: one byte per letter, the mark byte of two-byte letters.
class PVNIShort : public PEncoding
{
public:
    PVNIShort();
    ~PVNIShort() override;

    bool canEncode(const std::wstring& text) const override;
    bool canDecode(const std::string& bytes) const override;
    std::string encode(const std::wstring& text) const override;
};

#endif
