#ifndef PSEMANTICENTRY_H
#define PSEMANTICENTRY_H

#include "layer/HostVariant.h"

#include "core/PError.h"
#include "core/PSharedDataPtr.h"
#include "core/PVariant.h"

#include <cstdint>
#include <functional>

// Further test of a value; it reports a failure by setting a non-zero code
// in the error it is given, or by throwing a PError.
typedef std::function<void(const _tVariant* value, PError* error)> PValueValidator;

class PSemanticEntryPrivate
{
public:
    int type = 0;
    bool checked = false;
    PVariant defaultValue;
    uint64_t minLength = 0;
    uint64_t maxLength = 0;
    PValueValidator validator;
};

// Whether host type codes `valueType` and `declaredType` are equal or lie in
// one group: {2, 3, 10, 15..21}, {11, 13, 14}, {4, 5}, {8, 23}.
bool isCompatibleType(int valueType, int declaredType);

// Description of one parameter or result: host type code, whether values are
// tested at all, default value, optional length limits and validator.
class PSemanticEntry
{
public:
    PSemanticEntry();
    PSemanticEntry(int type, bool checked, const PVariant& defaultValue);
    PSemanticEntry(int type, const PValueValidator& validator, bool checked, const PVariant& defaultValue);
    // A maximum applies only when it is greater than the minimum.
    PSemanticEntry(int type, uint64_t minLength, uint64_t maxLength, bool checked, const PVariant& defaultValue);
    PSemanticEntry(const PSemanticEntry& other);
    PSemanticEntry& operator=(const PSemanticEntry& other);
    ~PSemanticEntry();

    int type() const;
    bool isChecked() const;
    PVariant defaultValue() const;
    bool isValid() const;

    // Tests one value record: 102 missing or type not accepted, 103 type not
    // compatible, 104 length out of limits, or the validator's error.
    bool check(const _tVariant* value, PError* error = nullptr) const;

private:
    PSharedDataPtr<PSemanticEntryPrivate> d;
};

#endif // PSEMANTICENTRY_H
