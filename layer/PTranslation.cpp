/*
 * Keeps localized texts per thread and one interface language for the whole library. load parses a
 * localization document with tinyxml2 into a staging map, and copies it into the table through
 * addText only after the whole document has passed. translate reads the shared language and looks
 * the text up in the calling thread's table. threadTranslation creates that table on its first
 * use, in a map keyed by thread id. translationsMutex guards that map, and the language is an
 * atomic int written under languageMutex.
 */
#include "layer/PTranslation.h"

#include "core/PFailure.h"
#include "core/PPermanent.h"

#include "tinyxml2.h"

#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

namespace
{

std::mutex languageMutex;
std::atomic<int> interfaceLanguage(PLocale::En);

std::mutex translationsMutex;

typedef std::map<std::thread::id, PTranslation> TranslationMap;

// Never destroyed, so that a host's exit-time destructors still find every
// table. The tables themselves go when the library is unloaded.
TranslationMap& threadTranslations()
{
    static PPermanent<TranslationMap> translations;
    return *translations;
}

// Runs when the library is unloaded, and at exit only after the program's
// own exit handlers. The map stays: a call after this finds empty tables.
__attribute__((destructor)) void releaseThreadTranslations()
{
    std::lock_guard<std::mutex> lock(translationsMutex);
    threadTranslations().clear();
}

bool named(const tinyxml2::XMLElement* element, const char* name)
{
    // Exact, case-sensitive comparison of the element's tag name.
    return std::strcmp(element->Name(), name) == 0;
}

// The text of an element: its first child node when that is text or CDATA,
// else none (a comment in front of the text is not passed over).
const char* elementText(const tinyxml2::XMLElement* element)
{
    const tinyxml2::XMLNode* first = element->FirstChild();
    // ToText gives a node only when it is text, so <locale lid="x"/> with no child, or a locale
    // whose first child is an element, yields null and load rejects it.
    const tinyxml2::XMLText* text = first ? first->ToText() : nullptr;
    return text ? text->Value() : nullptr;
}

// As a default argument, __builtin_LINE records the caller's line, so the error points at the
// check that failed.
void raiseBadFormat(int line = __builtin_LINE())
{
    raiseError(100, PString("Bad xml localization format"), __builtin_FILE(), line);
}

} // namespace

PTranslation::PTranslation()
    : PSharedDataPtr<PTranslationPrivate>(nullptr)
    , d(new PTranslationPrivate)
{
}

PTranslation::PTranslation(const PTranslation& other)
    : PSharedDataPtr<PTranslationPrivate>(other)
    , d(other.d)
{
}

PTranslation& PTranslation::operator=(const PTranslation& other)
{
    PSharedDataPtr<PTranslationPrivate>::operator=(other);
    d = other.d;
    return *this;
}

PTranslation::~PTranslation()
{
}

void PTranslation::addText(const PString& sid, PLocale::LocaleID language, const PString& text)
{
    // The language is widened to long as the outer key, the same cast text() uses when reading.
    d.data()->table[static_cast<long>(language)].insert(sid, text);
}

PString PTranslation::text(const PString& sid, const PString& defaultText, PLocale::LocaleID language) const
{
    // Reading only: the record may be shared with other tables.
    const std::shared_ptr<PTranslationPrivate> record = d.constData();
    // Both lookups take a fallback. An unknown language searches an empty table, which also ends
    // in defaultText.
    return record->table.value(static_cast<long>(language), KeyValue<PString, PString>()).value(sid, defaultText);
}

bool PTranslation::load(const std::string& document, PError* error)
{
    // Texts are staged by sid and then by language, so a document that fails halfway adds nothing.
    // A repeated sid and lid pair keeps the later text.
    std::map<PString, std::map<long, PString>> staged;
    const bool loaded = runGuarded(error, [&] {
        // true lets tinyxml2 process entities. PRESERVE_WHITESPACE keeps leading and trailing
        // spaces and line breaks inside each text.
        tinyxml2::XMLDocument xml(true, tinyxml2::PRESERVE_WHITESPACE);
        if (xml.Parse(document.c_str()) != tinyxml2::XML_SUCCESS)
            raiseError(100, PString("Bad xml"));
        // Only the first localization element and its first strings element are read, and their
        // later siblings are ignored.
        const tinyxml2::XMLElement* localization = xml.FirstChildElement("localization");
        if (!localization)
            raiseBadFormat();
        const tinyxml2::XMLElement* strings = localization->FirstChildElement("strings");
        if (!strings)
            raiseBadFormat();
        // FirstChildElement skips comments and text between elements. Any element that is not a
        // string with a sid, or a locale with a lid and text, fails the whole document.
        for (const tinyxml2::XMLElement* entry = strings->FirstChildElement(); entry;
             entry = entry->NextSiblingElement()) {
            if (!named(entry, "string"))
                raiseBadFormat();
            const char* sid = entry->Attribute("sid");
            if (!sid)
                raiseBadFormat();
            for (const tinyxml2::XMLElement* locale = entry->FirstChildElement(); locale;
                 locale = locale->NextSiblingElement()) {
                if (!named(locale, "locale"))
                    raiseBadFormat();
                const char* lid = locale->Attribute("lid");
                if (!lid)
                    raiseBadFormat();
                const char* text = elementText(locale);
                if (!text)
                    raiseBadFormat();
                staged[PString(std::string(sid))][PLocale::fromName(PString(std::string(lid)))] =
                    PString(std::string(text));
            }
        }
    });
    // Copied only after a full pass, so the table never holds part of a document.
    if (loaded) {
        for (const auto& entry : staged) {
            for (const auto& text : entry.second)
                addText(entry.first, static_cast<PLocale::LocaleID>(text.first), text.second);
        }
    }
    return loaded;
}

PLocale::LocaleID currentLanguage()
{
    return static_cast<PLocale::LocaleID>(interfaceLanguage.load(std::memory_order_relaxed));
}

void setCurrentLanguage(PLocale::LocaleID value)
{
    std::lock_guard<std::mutex> lock(languageMutex);
    interfaceLanguage.store(value, std::memory_order_relaxed);
}

PTranslation& threadTranslation()
{
    std::lock_guard<std::mutex> lock(translationsMutex);
    // operator[] inserts an empty PTranslation for a thread seen for the first time. std::map
    // keeps its nodes in place as others are inserted, so the returned reference stays usable
    // after the lock is released, until releaseThreadTranslations clears the map.
    return threadTranslations()[std::this_thread::get_id()];
}

PString translate(const PString& sid, const PString& defaultText)
{
    const PLocale::LocaleID language = currentLanguage();
    // The language is read once, before the table is fetched.
    return threadTranslation().text(sid, defaultText, language);
}
