#ifndef DEMO_HOSTREPORTS_H
#define DEMO_HOSTREPORTS_H

#include "layer/HostInterface.h"

#include <string>
#include <vector>

// One error report the add-in posted, its texts as UTF-8.
struct HostReport
{
    unsigned short code;
    std::string source;
    std::string description;
    long detailCode;
};

// The host's connection: keeps every error report.
class HostReports : public HostConnection
{
public:
    HostReports() {}

    bool postError(unsigned short code, const char16_t* source, const char16_t* description,
                   long detailCode) override;

    std::vector<HostReport> reports;

private:
    HostReports(const HostReports&) = delete;
    HostReports& operator=(const HostReports&) = delete;
};

#endif // DEMO_HOSTREPORTS_H
