/*
 * Keeps a host-callable method's name, signature, callback and host allocator in one record held
 * through PSharedDataPtr. Copying and assigning a PMethod copy that pointer, not the record's
 * fields. call checks the host's records against the signature and runs the callback only if every
 * check passes.
 */
#include "layer/PMethod.h"

#include "core/PFailure.h"

PMethod::PMethod()
    : d(new PMethodPrivate)
{
}

PMethod::PMethod(const PString& name, const PMethodSemantic& semantic, const PMethodCallback& callback)
    : d(new PMethodPrivate)
{
    const std::shared_ptr<PMethodPrivate>& record = d.data();
    record->name = name;
    record->semantic = semantic;
    setCallback(callback);
}

PMethod::PMethod(const PMethod& other)
    : d(other.d)
{
}

PMethod& PMethod::operator=(const PMethod& other)
{
    d = other.d;
    return *this;
}

PMethod::~PMethod()
{
}

PString PMethod::name() const
{
    return d.constData()->name;
}

PMethodSemantic PMethod::semantic() const
{
    return d.constData()->semantic;
}

void PMethod::setCallback(const PMethodCallback& callback)
{
    d.data()->callback = callback;
}

void PMethod::setMemoryManager(IMemoryManager* memoryManager)
{
    d.data()->memoryManager = memoryManager;
}

bool PMethod::call(_tVariant* result, _tVariant* params, long count, PError* error) const
{
    return runGuarded(error, [&] {
        // A counted copy of the record keeps the callback alive even if the callback assigns a new
        // value to this method.
        const std::shared_ptr<PMethodPrivate> record = d.constData();
        const PMethodSemantic& semantic = record->semantic;
        if (!result && semantic.hasReturnValue())
            raiseError(112, PString());
        const long declared = semantic.parameterCount();
        // The count must equal the declared one exactly: with two declared parameters, 1 or 3
        // raises 113. A null array is allowed only when none are declared.
        if ((!params && declared > 0) || count != declared)
            raiseError(113, PString());
        // Called without an error pointer, so a failing parameter throws and ends the call before
        // the callback runs.
        semantic.checkParameters(params);
        if (!record->callback)
            raiseError(114, PString());
        // result may be null here when the signature declares no return value.
        record->callback(result, params, count, record->memoryManager);
    });
}

bool PMethod::hasReturnValue() const
{
    return d.constData()->semantic.hasReturnValue();
}

bool PMethod::isValid() const
{
    const std::shared_ptr<PMethodPrivate>& record = d.constData();
    return record->name.length() > 0 && static_cast<bool>(record->callback);
}
