/*
 * Holds an error's code, message and source place in a copy-on-write record. Copies share that
 * record. setError and setSource unshare it through data() before writing, and the getters read
 * through constData() without unsharing. Default and cleared errors share the one empty record,
 * which has code 0. storeOrThrow either hands an outcome to the caller's slot or throws it.
 */
#include "core/PError.h"

PError::PError()
    : d(sharedEmptyRecord<PErrorPrivate>())
{
}

PError::PError(int code, const PString& message, const PString& file, const PString& function, int line)
    : d(std::make_shared<PErrorPrivate>())
{
    setError(code, message);
    setSource(file, function, line);
}

PError::PError(int code, const PString& message)
    : d(std::make_shared<PErrorPrivate>())
{
    setError(code, message);
}

PError::PError(const PError& other)
    : d(other.d)
{
}

PError& PError::operator=(const PError& other)
{
    d = other.d;
    return *this;
}

PError::~PError()
{
}

void PError::setError(int code, const PString& message)
{
    // data() detaches first, so a copy made earlier keeps its old code and message. A default
    // error also gets a record of its own here instead of writing into the shared empty one.
    PErrorPrivate* const record = d.data().get();
    record->code = code;
    record->message = message;
}

void PError::setSource(const PString& file, const PString& function, int line)
{
    PErrorPrivate* const record = d.data().get();
    record->file = file;
    record->function = function;
    record->line = line;
}

int PError::code() const
{
    return d.constData()->code;
}

PString PError::message() const
{
    return d.constData()->message;
}

PString PError::file() const
{
    return d.constData()->file;
}

PString PError::function() const
{
    return d.constData()->function;
}

int PError::line() const
{
    return d.constData()->line;
}

void PError::clear()
{
    // Replaces the record instead of zeroing its fields, so copies that share the old record keep
    // their values.
    d = PSharedDataPtr<PErrorPrivate>(sharedEmptyRecord<PErrorPrivate>());
}

PString PError::toString() const
{
    const PErrorPrivate* const record = d.constData().get();
    PString text;
    if (!record->file.isEmpty())
        text.append(record->file).append(PString(":"));
    if (!record->function.isEmpty())
        text.append(record->function).append(PString(":"));
    if (record->line >= 1)
        text.append(PString::format("%d", record->line));
    text.append(PString::format("[%d]", record->code)).append(record->message);
    return text;
}

void storeOrThrow(PError* out, const PError& outcome)
{
    if (out)
        *out = outcome;
    else if (outcome.code() != 0)
        throw PError(outcome);
}
