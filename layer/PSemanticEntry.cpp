/*
 * Describes one value a method or property accepts: type code, whether it is checked, a default,
 * optional length bounds and an optional validator. check runs its tests in a fixed order. A
 * record must be present, and an unchecked entry then passes. The type must match the declared one
 * or share its group. Text and blocks must fit the bounds, other types must be in a known list,
 * and a validator has the last word.
 */
#include "layer/PSemanticEntry.h"

#include "core/PFailure.h"

namespace
{

// Groups type codes for isCompatibleType; 0 marks a type compatible only with itself.
int typeGroup(int type)
{
    switch (type) {
    case 2:
    case 3:
    case 10:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
        return 1;
    case 11:
    case 13:
    case 14:
        return 2;
    case 4:
    case 5:
        return 3;
    case 8:
    case 23:
        return 4;
    default:
        return 0;
    }
}

// Value types accepted without a length test.
bool acceptedWithoutLength(int type)
{
    if ((type >= 2 && type <= 7) || type == 9 || type == 10 || (type >= 12 && type <= 21) || type == 24)
        return true;
    switch (type) {
    case 0x0FFF:
    case 0x1000:
    case 0x2000:
    case 0x4000:
    case 0x8000:
    case 0xFFFF:
        return true;
    default:
        return false;
    }
}

} // namespace

bool isCompatibleType(int valueType, int declaredType)
{
    if (valueType == declaredType)
        return true;
    const int group = typeGroup(valueType);
    // Example: value 3 against declared 2 share group 1 and pass; value 22 against declared 8
    // fails, since 22 is in no group.
    return group != 0 && group == typeGroup(declaredType);
}

PSemanticEntry::PSemanticEntry()
    : d(new PSemanticEntryPrivate)
{
}

PSemanticEntry::PSemanticEntry(int type, bool checked, const PVariant& defaultValue)
    : d(new PSemanticEntryPrivate)
{
    const std::shared_ptr<PSemanticEntryPrivate>& record = d.data();
    record->type = type;
    record->checked = checked;
    record->defaultValue = defaultValue;
}

PSemanticEntry::PSemanticEntry(int type, const PValueValidator& validator, bool checked,
                               const PVariant& defaultValue)
    : PSemanticEntry(type, checked, defaultValue)
{
    d.data()->validator = validator;
}

PSemanticEntry::PSemanticEntry(int type, uint64_t minLength, uint64_t maxLength, bool checked,
                               const PVariant& defaultValue)
    : PSemanticEntry(type, checked, defaultValue)
{
    const std::shared_ptr<PSemanticEntryPrivate>& record = d.data();
    record->minLength = minLength;
    record->maxLength = maxLength;
}

PSemanticEntry::PSemanticEntry(const PSemanticEntry& other)
    : d(other.d)
{
}

PSemanticEntry& PSemanticEntry::operator=(const PSemanticEntry& other)
{
    d = other.d;
    return *this;
}

PSemanticEntry::~PSemanticEntry()
{
}

int PSemanticEntry::type() const
{
    return d.constData()->type;
}

bool PSemanticEntry::isChecked() const
{
    return d.constData()->checked;
}

PVariant PSemanticEntry::defaultValue() const
{
    return d.constData()->defaultValue;
}

bool PSemanticEntry::isValid() const
{
    // Type 0 or a negative code is invalid; as a signature's result entry it means the method
    // returns nothing.
    return d.constData()->type > 0;
}

bool PSemanticEntry::check(const _tVariant* value, PError* error) const
{
    // The validator writes into the check's own outcome: whatever it leaves
    // there (a message with code 0 included) is the result.
    PError verdict;
    bool validated = false;
    const bool passed = runGuarded(error, [&] {
        // Counted: a validator that assigns a new value to this entry must
        // not free the function that is running.
        const std::shared_ptr<PSemanticEntryPrivate> record = d.constData();
        // A missing record fails with 102 even for an unchecked entry, since this test comes
        // first.
        if (!value)
            raiseError(102, PString());
        if (!record->checked)
            return;

        const int valueType = value->type;
        if (!isCompatibleType(valueType, record->type))
            raiseError(103, PString());

        if (valueType == HostType::NarrowText || valueType == HostType::Blob
            || valueType == HostType::WideText) {
            const uint64_t length = value->block.length;
            // A minLength of 0 means no lower bound. Example: bounds 2 to 5 reject lengths 1 and 6
            // with 104.
            if (record->minLength != 0 && length < record->minLength)
                raiseError(104, PString());
            // The upper bound counts only when it exceeds minLength: bounds 3 to 3, or a maxLength
            // of 0, leave only the lower bound.
            if (record->maxLength > record->minLength && length > record->maxLength)
                raiseError(104, PString());
        } else if (!acceptedWithoutLength(valueType)) {
            // Types that are neither length-tested nor in the accepted list fail with 102, the
            // same code as a missing record.
            raiseError(102, PString());
        }

        if (record->validator) {
            // The validator reports through verdict instead of throwing; its outcome is read after
            // runGuarded returns.
            record->validator(value, &verdict);
            validated = true;
        }
    });
    // A failure raised above, or an entry without a validator, gives runGuarded's answer as it
    // stands.
    if (!passed || !validated)
        return passed;
    storeOrThrow(error, verdict);
    // True only for code 0, even when the validator left a message.
    return verdict.code() == 0;
}
