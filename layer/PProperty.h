#ifndef PPROPERTY_H
#define PPROPERTY_H

#include "layer/HostInterface.h"
#include "layer/PSemanticEntry.h"

#include "core/PError.h"
#include "core/PSharedDataPtr.h"
#include "core/PString.h"

#include <functional>

// Fills `out` with the property's value; answers whether it did.
typedef std::function<bool(_tVariant* out, IMemoryManager* memoryManager)> PPropertyGetter;
// Takes a new value; answers whether it took it.
typedef std::function<bool(_tVariant* value)> PPropertySetter;
// Told of a value the setter took.
typedef std::function<void(_tVariant* value)> PPropertyNotifier;

class PPropertyPrivate
{
public:
    IMemoryManager* memoryManager = nullptr;
    PString name;
    PSemanticEntry entry;
    PPropertyGetter getter;
    PPropertySetter setter;
    PPropertyNotifier notifier;
};

// A property offered to the host: name, value description, getter, setter
// and change notifier.
class PProperty
{
public:
    PProperty();
    PProperty(const PString& name, const PSemanticEntry& entry, const PPropertyGetter& getter,
              const PPropertySetter& setter, const PPropertyNotifier& notifier);
    PProperty(const PProperty& other);
    PProperty& operator=(const PProperty& other);
    ~PProperty();

    void setGetter(const PPropertyGetter& getter);
    void setSetter(const PPropertySetter& setter);
    void setNotifier(const PPropertyNotifier& notifier);

    PString name() const;
    void setMemoryManager(IMemoryManager* memoryManager);

    // Checks the value, then hands it to the setter; the setter's answer.
    // Without a setter: false, with a silent code 0.
    bool setValue(_tVariant* value, PError* error = nullptr);
    // The getter fills `out` (101 without a record, 105 without a getter).
    bool getValue(_tVariant* out, PError* error = nullptr);
    // A zeroed record filled by the getter (105 without a getter).
    _tVariant value(PError* error = nullptr) const;

    // A name, a valid description and a getter.
    bool isValid() const;
    bool isReadable() const;
    bool isWritable() const;

private:
    PSharedDataPtr<PPropertyPrivate> d;
};

#endif // PPROPERTY_H
