/*
 * Fills the id-to-record table the factory reads. Id 0 gets a default record. Five code pages use
 * the page number as id and code page, and their name as both charsets. Eight table sets get code
 * page 0 and empty charsets.
 */
#include "core/PEncodingFactoryPrivate.h"

namespace {

void addCodePage(std::map<int, PEncodingPrivate>& codeSets, int codePage, const char* name)
{
    // Assigning by key means a repeated id overwrites the earlier row.
    codeSets[codePage] = PEncodingPrivate(codePage, name, codePage, name, name);
}

void addTableSet(std::map<int, PEncodingPrivate>& codeSets, int id, const char* name)
{
    codeSets[id] = PEncodingPrivate(id, name, 0, std::string(), std::string());
}

} // namespace

PEncodingFactoryPrivate::PEncodingFactoryPrivate()
{
    codeSets[0] = PEncodingPrivate();
    addCodePage(codeSets, 775, "CP775");
    addCodePage(codeSets, 866, "CP866");
    addCodePage(codeSets, 1251, "CP1251");
    addCodePage(codeSets, 1257, "CP1257");
    addCodePage(codeSets, 1258, "CP1258");
    addTableSet(codeSets, 101258, "TCVN3_SHORT");
    addTableSet(codeSets, 111258, "TCVN3");
    addTableSet(codeSets, 121258, "TCVN3_LOW");
    addTableSet(codeSets, 201258, "VNI_SHORT");
    addTableSet(codeSets, 211258, "VNI");
    addTableSet(codeSets, 311258, "VPS");
    addTableSet(codeSets, 411258, "VISCII");
    addTableSet(codeSets, 511258, "VILAT");
}
