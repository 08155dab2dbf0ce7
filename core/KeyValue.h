#ifndef KEYVALUE_H
#define KEYVALUE_H

#include "core/KeyValueInterface.h"

#include <memory>
#include <unordered_map>
#include <utility>

// Copy-on-write key-to-value table. Copies share one map; insert() and
// operator[] give the table a map of its own first.
template <class K, class V, class Container = std::unordered_map<K, V>>
class KeyValue : public KeyValueInterface<K, V>
{
public:
    KeyValue()
        : d(std::make_shared<KeyValuePrivate>())
    {
    }

    KeyValue(const KeyValue& other)
        : KeyValueInterface<K, V>(other)
        , d(other.d)
    {
    }

    // Leaves `other` without a record: it may only be destroyed or assigned.
    KeyValue(KeyValue&& other) noexcept
        : d(std::move(other.d))
    {
    }

    KeyValue& operator=(const KeyValue& other)
    {
        d = other.d;
        return *this;
    }

    ~KeyValue() override {}

    // Adds the entry or overwrites the stored value.
    void insert(const K& key, const V& value) override
    {
        detach();
        typename Container::iterator it = d->map.find(key);
        if (it == d->map.end())
            d->map.insert(std::make_pair(key, value));
        else
            it->second = value;
    }

    // The stored value, or `defaultValue`; changes nothing.
    V value(const K& key, const V& defaultValue) const override
    {
        typename Container::const_iterator it = d->map.find(key);
        return it == d->map.end() ? defaultValue : it->second;
    }

    // Unshares, then returns the entry of `key`, adding an empty value for a
    // new key. The reference is valid until the table is next copied,
    // assigned or changed.
    V& operator[](const K& key)
    {
        detach();
        return d->map[key];
    }

    void detach()
    {
        if (d.use_count() != 1)
            d = std::make_shared<KeyValuePrivate>(*d);
    }

private:
    class KeyValuePrivate
    {
    public:
        Container map;
    };

    std::shared_ptr<KeyValuePrivate> d;
};

#endif // KEYVALUE_H
