#ifndef PENCODINGFACTORY_H
#define PENCODINGFACTORY_H

#include <list>
#include <memory>
#include <string>
#include <utility>

#include "core/PEncodingPrivate.h"

class PEncoding;
class PEncodingFactoryPrivate;

// Makes the encoder of a code-set id. The caller owns what create returns.
class PEncodingFactory
{
public:
    PEncodingFactory();
    virtual ~PEncodingFactory();

    // Every row of the table, in ascending id order.
    virtual std::list<std::pair<int, PEncodingPrivate>> encodings() const;
    virtual bool contains(const int& id) const;
    // A new encoder for the id, or null for an unknown id.
    virtual PEncoding* create(const int& id) const;
    // Always null.
    virtual PEncoding* create(const std::string& name) const;

private:
    std::shared_ptr<PEncodingFactoryPrivate> d;
};

#endif
