#ifndef PLOCALE_H
#define PLOCALE_H

#include "core/PString.h"

class PLocale
{
public:
    enum LocaleID {
        En = 0,
        Ru = 1
    };

    // Ru when the name contains "ru" (case-sensitive), else En.
    static LocaleID fromName(const PString& name);
};

#endif // PLOCALE_H
