/*
 * Checks which names PLocale::fromName maps to Ru and which fall back to En, and the numeric
 * values of both ids.
 */
#include "core/PLocale.h"

#include <gtest/gtest.h>

namespace {

TEST(PLocaleTest, FromName)
{
    struct Case
    {
        const wchar_t* name;
        PLocale::LocaleID expected;
    };
    // Lowercase "ru" anywhere in the name gives Ru, even in "true". "RU", "r u" and the empty name
    // give En.
    const Case cases[] = {
        { L"ru", PLocale::Ru },
        { L"ru_RU", PLocale::Ru },
        { L"true", PLocale::Ru },
        { L"RU", PLocale::En },
        { L"en_US", PLocale::En },
        { L"en", PLocale::En },
        { L"", PLocale::En },
        { L"r u", PLocale::En },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toUtf8(c.name));
        EXPECT_EQ(c.expected, PLocale::fromName(PString(c.name)));
    }
    // En is 0 and Ru is 1.
    EXPECT_EQ(0, PLocale::En);
    EXPECT_EQ(1, PLocale::Ru);
}

} // namespace
