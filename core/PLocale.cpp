/*
 * Picks the locale by a substring test; any other name, empty included, gives En.
 */
#include "core/PLocale.h"

PLocale::LocaleID PLocale::fromName(const PString& name)
{
    return name.contains(PString(L"ru")) ? Ru : En;
}
