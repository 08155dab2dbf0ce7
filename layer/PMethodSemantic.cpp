#include "layer/PMethodSemantic.h"

#include "core/PFailure.h"

PMethodSemantic::PMethodSemantic()
    : d(new PMethodSemanticPrivate)
{
}

PMethodSemantic::PMethodSemantic(const std::vector<PSemanticEntry>& parameters, const PSemanticEntry& result)
    : d(new PMethodSemanticPrivate)
{
    std::shared_ptr<PMethodSemanticPrivate> record = d.data();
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
        const std::shared_ptr<PMethodSemanticPrivate> record = d.constData();
        if (index < 0 || index >= static_cast<int>(record->parameters.size()))
            raiseError(111, PString());
        record->parameters[index].check(value);
    });
}

bool PMethodSemantic::checkParameters(const _tVariant* params, PError* error) const
{
    return runGuarded(error, [&] {
        for (int i = 0; i < parameterCount(); ++i) {
            PError failure;
            if (!checkParameter(i, params ? params + i : nullptr, &failure))
                raiseError(failure.code(),
                           PString::format("Parameter index %d failed with error: ", i) + failure.message());
        }
    });
}

bool PMethodSemantic::hasReturnValue() const
{
    return d.constData()->result.isValid();
}

PVariant PMethodSemantic::parameterDefault(int index) const
{
    const std::shared_ptr<PMethodSemanticPrivate> record = d.constData();
    if (index < 0 || index >= static_cast<int>(record->parameters.size()))
        return PVariant();
    return record->parameters[index].defaultValue();
}
