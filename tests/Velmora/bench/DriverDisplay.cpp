#include "DriverDisplay.h"

#include "Velmora/DisplayBytes.h"

#include <utility>

namespace
{

const int columns = 20;
const std::vector<std::string> encodedLines = {"\x88\xE2\xAE\xA3\xAE", "1234,50"};

bool succeeded(const HostCall& call)
{
    return call.found && call.succeeded && call.resultBool();
}

} // namespace

DriverDisplay::DriverDisplay()
    : library(VELMORA_LIBRARY_FILE)
{
    if (!pty.isOpen()) {
        failure = "no pseudo-terminal";
        return;
    }
    if (!library.isLoaded()) {
        failure = library.error();
        return;
    }
    library.getClassObject(library.getClassNames(), &component);
    if (!component) {
        failure = "the library made no object";
        return;
    }
    host.reset(new HostSession(component));
    if (!host->start()) {
        failure = "startUp failed";
        return;
    }
    const std::vector<std::pair<std::string, HostArgument>> settings = {
        {"Port", HostArgument(pty.portName())}, {"Speed", 9600}, {"Parity", 0}, {"StopBits", 0},
        {"CommandSet", displayBytes::Epson}, {"CodeSet", 866}, {"DisplaySize", 0},
        {"EquipmentType", HostArgument("CustomerDisplay")}};
    for (const auto& setting : settings) {
        if (!succeeded(host->call("SetParameter", {setting.first, setting.second}))) {
            failure = "SetParameter " + setting.first + " failed";
            return;
        }
    }
    const HostCall opened = host->call("Open", {HostArgument()});
    if (!succeeded(opened)) {
        failure = "Open failed";
        return;
    }
    id = opened.text(0);
}

DriverDisplay::~DriverDisplay()
{
    if (!component)
        return;
    if (!id.empty())
        host->call("Close", {id});
    component->shutDown();
    host.reset();
    library.destroyObject(&component);
}

const char* DriverDisplay::shownText()
{
    return "Итого\n1234,50";
}

std::vector<std::string> DriverDisplay::outputWrites()
{
    using namespace displayBytes;
    const std::string start = init(Epson);
    return {start.substr(0, 2), start.substr(2, 3), start.substr(5, 3),
            line1(Epson), fitted(encodedLines[0], columns),
            line2(Epson, columns), fitted(encodedLines[1], columns)};
}

bool DriverDisplay::show()
{
    return succeeded(host->call("StringOutputOnCustomerDisplay", {id, shownText()}));
}
