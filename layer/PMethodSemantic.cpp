/*
 * Describes a method's parameters and result as PSemanticEntry values and checks a call's records
 * against them. checkParameters walks the parameters in order through checkParameter and stops at
 * the first failure. It rethrows that failure with the failing index added to its message.
 * hasReturnValue follows the validity of the result entry.
 */
#include "layer/PMethodSemantic.h"

#include "core/PFailure.h"

PMethodSemantic::PMethodSemantic()
    : d(new PMethodSemanticPrivate)
{
}

PMethodSemantic::PMethodSemantic(const std::vector<PSemanticEntry>& parameters, const PSemanticEntry& result)
    : d(new PMethodSemanticPrivate)
{
    const std::shared_ptr<PMethodSemanticPrivate>& record = d.data();
    record->parameters = parameters;
    record->result = result;
}

PMethodSemantic::PMethodSemantic(const PMethodSemantic& other)
    : d(other.d)
{
}

PMethodSemantic& PMethodSemantic::operator=(const PMethodSemantic& other)
{
    d = other.d;
    return *this;
}

PMethodSemantic::~PMethodSemantic()
{
}

int PMethodSemantic::parameterCount() const
{
    return static_cast<int>(d.constData()->parameters.size());
}

bool PMethodSemantic::checkParameter(int index, const _tVariant* value, PError* error) const
{
    return runGuarded(error, [&] {
        const std::vector<PSemanticEntry>& parameters = d.constData()->parameters;
        // Example: with two parameters, index 2 or -1 raises 111.
        if (index < 0 || index >= static_cast<int>(parameters.size()))
            raiseError(111, PString());
        parameters[index].check(value);
    });
}

bool PMethodSemantic::checkParameters(const _tVariant* params, PError* error) const
{
    return runGuarded(error, [&] {
        // The count comes from the signature, not from the caller, so params must hold at least
        // that many records.
        for (int i = 0; i < parameterCount(); ++i) {
            // Without an out-pointer a check throws only a failure: code 0 passes.
            try {
                // A null params passes a null record for every parameter, which the entry's check
                // rejects with 102.
                checkParameter(i, params ? params + i : nullptr);
            } catch (const PError& failure) {
                // Example: a 104 on the second parameter is rethrown as 104 with "Parameter index
                // 1 failed with error: " before the original message.
                raiseError(failure.code(),
                           PString::format("Parameter index %d failed with error: ", i) + failure.message());
            }
        }
    });
}

bool PMethodSemantic::hasReturnValue() const
{
    return d.constData()->result.isValid();
}

PVariant PMethodSemantic::parameterDefault(int index) const
{
    const std::shared_ptr<PMethodSemanticPrivate>& record = d.constData();
    if (index < 0 || index >= static_cast<int>(record->parameters.size()))
        return PVariant();
    return record->parameters[index].defaultValue();
}
