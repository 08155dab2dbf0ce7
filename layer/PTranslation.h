#ifndef PTRANSLATION_H
#define PTRANSLATION_H

#include "core/KeyValue.h"
#include "core/PError.h"
#include "core/PLocale.h"
#include "core/PSharedDataPtr.h"
#include "core/PString.h"

#include <string>

class PTranslationPrivate
{
public:
    // Language -> string id -> text.
    KeyValue<long, KeyValue<PString, PString>> table;
};

// Localized texts by language and string id, loaded from a localization
// document: localization / strings / string (sid) / locale (lid) / text.
// The inherited holder stays empty; the table lives in `d`.
class PTranslation : private PSharedDataPtr<PTranslationPrivate>
{
public:
    PTranslation();
    PTranslation(const PTranslation& other);
    PTranslation& operator=(const PTranslation& other);
    ~PTranslation() override;

    void addText(const PString& sid, PLocale::LocaleID language, const PString& text);
    // The text of `sid` in `language`, else `defaultText`; no other language is tried.
    PString text(const PString& sid, const PString& defaultText, PLocale::LocaleID language) const;
    // Adds every text of the document, or none: 100 "Bad xml" when it does not
    // parse, 100 "Bad xml localization format" when its structure is wrong.
    bool load(const std::string& document, PError* error = nullptr);

private:
    PSharedDataPtr<PTranslationPrivate> d;
};

// The one interface language of the library; En at load.
PLocale::LocaleID currentLanguage();
void setCurrentLanguage(PLocale::LocaleID language);

// The calling thread's table, made empty on its first use. The reference
// stays valid until the library is unloaded.
PTranslation& threadTranslation();

// The text of `sid` in the current language from the calling thread's table.
PString translate(const PString& sid, const PString& defaultText);

#endif // PTRANSLATION_H
