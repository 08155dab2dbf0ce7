/*
 * Opens a pseudo-terminal, the built library, one object and its session, then the display,
 * stopping at the first failure and recording why; the destructor undoes them in reverse.
 */
#include "DriverDisplay.h"

#include "Velmora/DisplayBytes.h"

namespace
{

const int columns = 20;
const std::vector<std::string> encodedLines = {"\x88\xE2\xAE\xA3\xAE", "1234,50"};

bool succeeded(const HostCall& call)
{
    // A call counts only when the method is found, succeeds and answers true.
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
    // On failure the id stays empty and the reason is written into failure.
    id = host->openDisplay(pty.portName(), displayBytes::Epson, 866, 0, &failure);
}

DriverDisplay::~DriverDisplay()
{
    if (!component)
        return;
    // Close is called only for a display that opened.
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
    // The initialisation string is split at offsets 2 and 5 into three writes of 2, 3 and 3 bytes.
    return {start.substr(0, 2), start.substr(2, 3), start.substr(5, 3),
            line1(Epson), fitted(encodedLines[0], columns),
            line2(Epson, columns), fitted(encodedLines[1], columns)};
}

bool DriverDisplay::show()
{
    return succeeded(host->call("StringOutputOnCustomerDisplay", {id, shownText()}));
}
