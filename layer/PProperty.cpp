/*
 * Keeps a host-visible property's name, value description, getter, setter, notifier and host
 * allocator in one shared record. A write runs the description's check, then the setter, then the
 * notifier only when the setter took the value. A read hands the getter an output record and the
 * allocator stored by setMemoryManager. Readable and writable only say whether a getter or a
 * setter is set.
 */
#include "layer/PProperty.h"

#include "core/PFailure.h"

#include <cstring>

PProperty::PProperty()
    : d(new PPropertyPrivate)
{
}

PProperty::PProperty(const PString& name, const PSemanticEntry& entry, const PPropertyGetter& getter,
                     const PPropertySetter& setter, const PPropertyNotifier& notifier)
    : d(new PPropertyPrivate)
{
    const std::shared_ptr<PPropertyPrivate>& record = d.data();
    record->name = name;
    record->entry = entry;
    setGetter(getter);
    setSetter(setter);
    setNotifier(notifier);
}

PProperty::PProperty(const PProperty& other)
    : d(other.d)
{
}

PProperty& PProperty::operator=(const PProperty& other)
{
    d = other.d;
    return *this;
}

PProperty::~PProperty()
{
}

void PProperty::setGetter(const PPropertyGetter& getter)
{
    d.data()->getter = getter;
}

void PProperty::setSetter(const PPropertySetter& setter)
{
    d.data()->setter = setter;
}

void PProperty::setNotifier(const PPropertyNotifier& notifier)
{
    d.data()->notifier = notifier;
}

PString PProperty::name() const
{
    return d.constData()->name;
}

void PProperty::setMemoryManager(IMemoryManager* memoryManager)
{
    d.data()->memoryManager = memoryManager;
}

bool PProperty::setValue(_tVariant* value, PError* error)
{
    bool answer = false;
    runGuarded(error, [&] {
        // Counted: a setter that assigns a new value to this property must
        // not free the callables that are running.
        const std::shared_ptr<PPropertyPrivate> record = d.constData();
        // Without an error pointer a rejected record throws here, so the setter never sees a value
        // the description refuses.
        record->entry.check(value);
        if (!record->setter)
            return;
        answer = record->setter(value);
        // The notifier runs only after a true answer, and gets the same record the setter
        // received.
        if (answer && record->notifier)
            record->notifier(value);
    });
    return answer;
}

bool PProperty::getValue(_tVariant* out, PError* error)
{
    bool answer = false;
    runGuarded(error, [&] {
        // Counted, as in setValue: the getter may assign to this property.
        const std::shared_ptr<PPropertyPrivate> record = d.constData();
        if (!out)
            raiseError(101, PString());
        if (!record->getter)
            raiseError(105, PString());
        // Unlike value(), the caller's record is passed as it stands and is not zeroed first.
        answer = record->getter(out, record->memoryManager);
    });
    return answer;
}

_tVariant PProperty::value(PError* error) const
{
    _tVariant result;
    // Zeroed so that a getter that writes nothing or throws leaves type 0 with a null data
    // pointer.
    std::memset(&result, 0, sizeof(result));
    runGuarded(error, [&] {
        const std::shared_ptr<PPropertyPrivate> record = d.constData();
        if (!record->getter)
            raiseError(105, PString());
        // The getter's answer is dropped; the caller sees only what it wrote into the record.
        record->getter(&result, record->memoryManager);
    });
    return result;
}

bool PProperty::isValid() const
{
    const std::shared_ptr<PPropertyPrivate>& record = d.constData();
    // A setter is not needed: a read-only property is still valid.
    return record->name.length() > 0 && record->entry.isValid() && static_cast<bool>(record->getter);
}

bool PProperty::isReadable() const
{
    return static_cast<bool>(d.constData()->getter);
}

bool PProperty::isWritable() const
{
    return static_cast<bool>(d.constData()->setter);
}
