#ifndef PENCODINGFACTORYPRIVATE_H
#define PENCODINGFACTORYPRIVATE_H

#include <map>

#include "core/PEncodingPrivate.h"

// The table of known code sets, by id; filled once by the constructor.
class PEncodingFactoryPrivate
{
public:
    PEncodingFactoryPrivate();

    std::map<int, PEncodingPrivate> codeSets;
};

#endif
