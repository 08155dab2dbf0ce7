#ifndef PMETHODSEMANTIC_H
#define PMETHODSEMANTIC_H

#include "layer/PSemanticEntry.h"

#include <vector>

class PMethodSemanticPrivate
{
public:
    std::vector<PSemanticEntry> parameters;
    PSemanticEntry result;
};

// A method's signature: one description per parameter and the result's
// description (an invalid one: no result).
class PMethodSemantic
{
public:
    PMethodSemantic();
    PMethodSemantic(const std::vector<PSemanticEntry>& parameters, const PSemanticEntry& result);
    PMethodSemantic(const PMethodSemantic& other);
    PMethodSemantic& operator=(const PMethodSemantic& other);
    ~PMethodSemantic();

    int parameterCount() const;
    // 111 for an index outside the parameters, else the entry's check.
    bool checkParameter(int index, const _tVariant* value, PError* error = nullptr) const;
    // Checks the records of a call in order; the first failure keeps its code
    // with "Parameter index %d failed with error: " before its message.
    bool checkParameters(const _tVariant* params, PError* error = nullptr) const;
    bool hasReturnValue() const;
    // The parameter's default; empty outside the parameters.
    PVariant parameterDefault(int index) const;

private:
    PSharedDataPtr<PMethodSemanticPrivate> d;
};

#endif // PMETHODSEMANTIC_H
