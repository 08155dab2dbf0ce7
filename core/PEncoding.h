#ifndef PENCODING_H
#define PENCODING_H

#include <memory>
#include <string>

#include "core/PEncodingPrivate.h"

// Turns wide text into the bytes of a display code set. This class converts
// code pages (WideCharToMultiByte on Windows, iconv on Linux); the table
// encoders derive from it.
class PEncoding
{
public:
    PEncoding();
    PEncoding(const int& id, const std::string& name, const int& codePage,
              const std::string& charsetA, const std::string& charsetB);
    explicit PEncoding(const PEncodingPrivate& record);
    PEncoding(const PEncoding& other);
    PEncoding& operator=(const PEncoding& other);
    virtual ~PEncoding();

    // Whether the record names a code page this build can convert; the text is not read.
    virtual bool canEncode(const std::wstring& text) const;
    virtual bool canDecode(const std::string& bytes) const;
    // Empty for a record canEncode refuses. A code page the system cannot
    // convert (no converter, a failed conversion, exhausted memory) throws
    // PError 1 naming the code set; a character the code page lacks does not.
    virtual std::string encode(const std::wstring& text) const;
    // Always empty.
    virtual std::wstring decode(const std::string& bytes) const;

private:
    // The code-page conversion of encode, per platform; throws on a failure of the system's.
    std::string convertCodePage(const std::wstring& text) const;
    // Throws PError 1 "Code set ID cannot be converted: CAUSE".
    [[noreturn]] void raiseUnconvertible(const std::string& cause) const;

    std::shared_ptr<PEncodingPrivate> d;
};

#endif
