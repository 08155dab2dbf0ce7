#ifndef PENCODINGPRIVATE_H
#define PENCODINGPRIVATE_H

#include <string>

// The record of one display code set.
class PEncodingPrivate
{
public:
    PEncodingPrivate();
    PEncodingPrivate(const int& id, const std::string& name, const int& codePage,
                     const std::string& charsetA, const std::string& charsetB);
    PEncodingPrivate(const PEncodingPrivate& other);
    PEncodingPrivate& operator=(const PEncodingPrivate& other);
    ~PEncodingPrivate();

    int id;
    std::string name;      // upper case, "CP1251", "TCVN3_SHORT"
    int codePage;          // Windows code page, 0 for none
    std::string charsetA;  // iconv charset name, empty for none
    std::string charsetB;  // same text as charsetA; not read
};

#endif
