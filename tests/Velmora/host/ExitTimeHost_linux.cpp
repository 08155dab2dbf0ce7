// A host that keeps its add-in object in a global of its own, made before
// the library is loaded, and closes, queries and destroys it from that
// global's destructor. Exit handlers run newest first, so that destructor
// runs after every exit handler the library registered while it was in use.
// Every call made from there must still work: run under memcheck or the
// address sanitizer, any access to freed memory fails the program.

#include "Velmora/DisplayBytes.h"

#include "demo/DriverLibrary.h"
#include "demo/HostSession.h"
#include "demo/HostText.h"

#include "support/Pty.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{

const char* const className = "CustomerDisplayTarn";
// Vietnamese letters go through a code-set table: VILAT sends their base letters.
const int vilat = 511258;
const char* const text = "Tổng cộng\n12,50";

std::string expectedOutput()
{
    return displayBytes::output(displayBytes::Epson, 20, {"Tong cong", "12,50"});
}

int failures = 0;

void check(bool passed, const std::string& what)
{
    if (!passed) {
        std::fprintf(stderr, "exit-time host: %s\n", what.c_str());
        ++failures;
    }
}

class ExitTimeHost
{
public:
    ~ExitTimeHost()
    {
        if (component)
            closeAtExit();
        if (failures > 0) {
            std::fprintf(stderr, "exit-time host: %d checks failed\n", failures);
            std::_Exit(1);
        }
    }

    // Loads the library, opens a display and leaves one failure kept.
    bool open(const std::string& libraryFile)
    {
        if (!line.isOpen()) {
            check(false, "no pseudo-terminal");
            return false;
        }
        library.reset(new DriverLibrary(libraryFile));
        if (!library->isLoaded()) {
            check(false, "library not loaded: " + library->error());
            return false;
        }
        library->getClassObject(library->getClassNames(), &component);
        if (!component) {
            check(false, "no object");
            return false;
        }
        host.reset(new HostSession(component));
        check(host->start(), "startUp");
        std::string failure;
        id = host->openDisplay(line.portName(), displayBytes::Epson, vilat, 0, &failure);
        check(!id.empty(), failure);
        description = host->call("GetDescription", descriptionArguments()).text(0);
        check(!description.empty(), "description while running");
        output("output while running");
        check(!host->call("StringOutputOnCustomerDisplay", {"cdd#99", "kept"}).succeeded,
              "output to an unknown id fails");
        return failures == 0;
    }

private:
    static std::vector<HostArgument> descriptionArguments()
    {
        return std::vector<HostArgument>(7);
    }

    void output(const std::string& what)
    {
        const HostCall shown = host->call("StringOutputOnCustomerDisplay", {id, text});
        check(shown.succeeded && shown.resultBool(), what);
        const std::string expected = expectedOutput();
        check(line.read(expected.size()) == expected, what + ": bytes on the line");
    }

    void expectLastError(const std::string& what)
    {
        const HostCall kept = host->call("GetLastError", {HostArgument()});
        check(kept.succeeded && kept.resultValue() == 1 && kept.text(0) == "Wrong device Id", what);
    }

    void closeAtExit()
    {
        check(utf8Text(library->getClassNames()) == className, "GetClassNames");
        char16_t* name = nullptr;
        check(component->extensionName(&name) && name && utf8Text(name) == className, "extensionName");
        check(component->methodCount() == 13, "methodCount");
        expectLastError("GetLastError gives the kept failure");
        const HostCall version = host->call("Version");
        check(version.succeeded && version.resultText() == "3.0.1.6", "Version");
        check(host->call("GetDescription", descriptionArguments()).text(0) == description, "GetDescription");
        check(host->call("GetParameters", {HostArgument()}).resultBool(), "GetParameters");
        output("output at exit");
        const HostCall closed = host->call("Close", {id});
        check(closed.succeeded && closed.resultBool(), "Close");
        check(!host->call("ClearCustomerDisplay", {id}).succeeded, "a closed display fails");
        expectLastError("GetLastError gives the new failure");
        component->shutDown();
        check(library->destroyObject(&component) == 0 && !component, "DestroyObject");
        host.reset();
        library.reset();
    }

    Pty line;
    std::unique_ptr<DriverLibrary> library;
    IComponentBase* component = nullptr;
    std::unique_ptr<HostSession> host;
    std::string id;
    std::string description;
};

// Made before main, so before the library is loaded.
ExitTimeHost exitTimeHost;

} // namespace

int main()
{
    if (!exitTimeHost.open(VELMORA_LIBRARY_FILE))
        return 1;
    std::puts("object open; closing it from a global's destructor at exit");
    return 0;
}
