/*
 * Abstract key-to-value table: insert stores an entry, and value reads one or falls back to a
 * default.
 */
#ifndef KEYVALUEINTERFACE_H
#define KEYVALUEINTERFACE_H

template <class K, class V>
class KeyValueInterface
{
public:
    virtual ~KeyValueInterface() {}
    virtual void insert(const K& key, const V& value) = 0;
    virtual V value(const K& key, const V& defaultValue) const = 0;
};

#endif // KEYVALUEINTERFACE_H
