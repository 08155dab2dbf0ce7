/*
 * Registry of methods and properties. For each kind it keeps a vector in registration order, plus
 * maps from name to entry, from local name to entry, from name to local name, and from name to
 * index. registerEntry fills all five together and relabel keeps the local-name maps in step.
 * findEntry tries the name first and then the local name. Indices are then read by the found
 * entry's own name, so either name locates an entry. Each container holds its own PMethod or
 * PProperty object.
 */
#include "layer/PVKExtention.h"

#include <map>
#include <vector>

class PVKExtentionPrivate
{
public:
    std::vector<PProperty> properties;
    std::map<PString, PProperty> propertiesByName;
    std::map<PString, PProperty> propertiesByLocalName;
    std::map<PString, PString> propertyLocalNames;
    std::map<PString, long> propertyIndices;

    std::vector<PMethod> methods;
    std::map<PString, PMethod> methodsByName;
    std::map<PString, PMethod> methodsByLocalName;
    std::map<PString, PString> methodLocalNames;
    std::map<PString, long> methodIndices;
};

namespace
{

// The five steps of a registration, for methods and properties alike.
template <class Entry>
void registerEntry(const Entry& entry, const PString& localName, std::vector<Entry>& entries,
                   std::map<PString, Entry>& byName, std::map<PString, Entry>& byLocalName,
                   std::map<PString, PString>& localNames, std::map<PString, long>& indices)
{
    // Registering a name twice appends a second vector slot while the name maps point at the newer
    // entry, so index lookups give the later position. The earlier local name also stays in
    // byLocalName, still pointing to the earlier entry.
    const PString name = entry.name();
    entries.push_back(entry);
    byName[name] = entry;
    byLocalName[localName] = entry;
    localNames[name] = localName;
    // The index is the slot just pushed, so the third registration gets 2.
    indices[name] = static_cast<long>(entries.size()) - 1;
}

template <class Entry>
Entry findEntry(const PString& name, const std::map<PString, Entry>& byName,
                const std::map<PString, Entry>& byLocalName)
{
    // A name wins over an equal local name of another entry.
    typename std::map<PString, Entry>::const_iterator found = byName.find(name);
    if (found != byName.end())
        return found->second;
    found = byLocalName.find(name);
    if (found != byLocalName.end())
        return found->second;
    return Entry();
}

template <class Entry>
long findIndex(const Entry& entry, const std::map<PString, long>& indices)
{
    // An empty entry from a failed lookup gives -1 without searching.
    if (!entry.isValid())
        return -1;
    // Searched by the entry's own name, so a hit found by local name still resolves to the index
    // stored under the name.
    std::map<PString, long>::const_iterator found = indices.find(entry.name());
    return found == indices.end() ? -1 : found->second;
}

template <class Entry>
bool relabel(const PString& name, const PString& localName, const std::map<PString, Entry>& byName,
             std::map<PString, Entry>& byLocalName, std::map<PString, PString>& localNames)
{
    // Only a registered name can be relabeled; passing a local name as `name` returns false.
    std::map<PString, PString>::iterator stored = localNames.find(name);
    if (stored == localNames.end())
        return false;
    const PString oldLocalName = stored->second;
    // at cannot fail here, because registerEntry writes localNames and byName together.
    const Entry entry = byName.at(name);
    // The old local name is erased before the new one is set, so relabeling to the same local name
    // keeps it present.
    byLocalName.erase(oldLocalName);
    byLocalName[localName] = entry;
    stored->second = localName;
    return true;
}

PString storedLocalName(const PString& name, const std::map<PString, PString>& localNames)
{
    std::map<PString, PString>::const_iterator found = localNames.find(name);
    return found == localNames.end() ? PString() : found->second;
}

} // namespace

PVKExtention::PVKExtention()
    : d(new PVKExtentionPrivate)
{
}

PVKExtention::~PVKExtention()
{
}

void PVKExtention::addMethod(const PMethod& method, const PString& localName)
{
    registerEntry(method, localName, d->methods, d->methodsByName, d->methodsByLocalName, d->methodLocalNames,
                  d->methodIndices);
}

void PVKExtention::addProperty(const PProperty& property, const PString& localName)
{
    registerEntry(property, localName, d->properties, d->propertiesByName, d->propertiesByLocalName,
                  d->propertyLocalNames, d->propertyIndices);
}

bool PVKExtention::setMethodLocalName(const PString& name, const PString& localName)
{
    return relabel(name, localName, d->methodsByName, d->methodsByLocalName, d->methodLocalNames);
}

bool PVKExtention::setPropertyLocalName(const PString& name, const PString& localName)
{
    return relabel(name, localName, d->propertiesByName, d->propertiesByLocalName, d->propertyLocalNames);
}

size_t PVKExtention::methodCount() const
{
    return d->methods.size();
}

size_t PVKExtention::propertyCount() const
{
    return d->properties.size();
}

PMethod PVKExtention::methodAt(const unsigned long& index) const
{
    // An index at or past the end gives an empty entry and no out-of-range access.
    return index < d->methods.size() ? d->methods[index] : PMethod();
}

PProperty PVKExtention::propertyAt(const unsigned long& index) const
{
    return index < d->properties.size() ? d->properties[index] : PProperty();
}

PMethod PVKExtention::methodByName(const PString& name) const
{
    return findEntry(name, d->methodsByName, d->methodsByLocalName);
}

PProperty PVKExtention::propertyByName(const PString& name) const
{
    return findEntry(name, d->propertiesByName, d->propertiesByLocalName);
}

long PVKExtention::methodIndex(const PString& name) const
{
    // Resolves through methodByName first, so a local name works as well.
    return findIndex(methodByName(name), d->methodIndices);
}

long PVKExtention::propertyIndex(const PString& name) const
{
    return findIndex(propertyByName(name), d->propertyIndices);
}

PString PVKExtention::methodLocalName(const PString& name) const
{
    return storedLocalName(name, d->methodLocalNames);
}

PString PVKExtention::propertyLocalName(const PString& name) const
{
    return storedLocalName(name, d->propertyLocalNames);
}
