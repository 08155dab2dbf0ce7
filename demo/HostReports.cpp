/*
 * Records each report at once, converting its texts to UTF-8 while the caller's pointers are still
 * valid; null texts become "".
 */
#include "demo/HostReports.h"

#include "demo/HostText.h"

bool HostReports::postError(unsigned short code, const char16_t* source, const char16_t* description,
                            long detailCode)
{
    reports.push_back(HostReport{code, utf8Text(source), utf8Text(description), detailCode});
    return true;
}
