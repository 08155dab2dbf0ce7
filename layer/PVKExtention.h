#ifndef PVKEXTENTION_H
#define PVKEXTENTION_H

#include "layer/PMethod.h"
#include "layer/PProperty.h"

#include "core/PString.h"

#include <cstddef>
#include <memory>

class PVKExtentionPrivate;

// The methods and properties offered to the host by name and local name;
// an entry's index is its place in registration order.
class PVKExtention
{
public:
    PVKExtention();
    virtual ~PVKExtention();

    void addMethod(const PMethod& method, const PString& localName);
    void addProperty(const PProperty& property, const PString& localName);
    bool setMethodLocalName(const PString& name, const PString& localName);
    bool setPropertyLocalName(const PString& name, const PString& localName);

    size_t methodCount() const;
    size_t propertyCount() const;
    // The entry at the index, or an empty one.
    PMethod methodAt(const unsigned long& index) const;
    PProperty propertyAt(const unsigned long& index) const;
    // By name, else by local name, else an empty entry.
    PMethod methodByName(const PString& name) const;
    PProperty propertyByName(const PString& name) const;
    // Index of the valid entry found by name or local name, else -1.
    long methodIndex(const PString& name) const;
    long propertyIndex(const PString& name) const;
    // The local name stored for a name, else empty.
    PString methodLocalName(const PString& name) const;
    PString propertyLocalName(const PString& name) const;

private:
    PVKExtention(const PVKExtention&) = delete;
    PVKExtention& operator=(const PVKExtention&) = delete;

    std::unique_ptr<PVKExtentionPrivate> d;
};

#endif // PVKEXTENTION_H
