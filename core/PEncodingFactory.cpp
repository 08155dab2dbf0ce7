/*
 * Hands out encoders by code-set id. The eight table ids get their own encoder classes, and any
 * other id found in the factory's table gets a plain PEncoding copied from its row. Every other id
 * yields null. The caller owns each result and must delete it.
 */
#include "core/PEncodingFactory.h"

#include "core/PEncoding.h"
#include "core/PEncodingFactoryPrivate.h"
#include "core/PTCVN3.h"
#include "core/PTCVN3Low.h"
#include "core/PTCVN3Short.h"
#include "core/PVILAT.h"
#include "core/PVISCII.h"
#include "core/PVNI.h"
#include "core/PVNIShort.h"
#include "core/PVPS.h"

PEncodingFactory::PEncodingFactory()
    : d(std::make_shared<PEncodingFactoryPrivate>())
{
}

PEncodingFactory::~PEncodingFactory() = default;

std::list<std::pair<int, PEncodingPrivate>> PEncodingFactory::encodings() const
{
    // The rows come from a std::map keyed by id, so the list keeps ascending id order.
    return std::list<std::pair<int, PEncodingPrivate>>(d->codeSets.begin(), d->codeSets.end());
}

bool PEncodingFactory::contains(const int& id) const
{
    return d->codeSets.find(id) != d->codeSets.end();
}

PEncoding* PEncodingFactory::create(const int& id) const
{
    // The table encoders are made by their own classes, not from their rows.
    switch (id) {
    case 101258: return new PTCVN3Short();
    case 111258: return new PTCVN3();
    case 121258: return new PTCVN3Low();
    case 201258: return new PVNIShort();
    case 211258: return new PVNI();
    case 311258: return new PVPS();
    case 411258: return new PVISCII();
    case 511258: return new PVILAT();
    default: break;
    }
    // Row 0 passes this check, so id 0 gets an encoder built from the default-constructed record.
    if (!contains(id))
        return nullptr;
    const auto row = d->codeSets.find(id);
    if (row == d->codeSets.end())
        return nullptr;
    return new PEncoding(row->second);
}

PEncoding* PEncodingFactory::create(const std::string&) const
{
    return nullptr;
}
