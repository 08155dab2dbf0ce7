#ifndef TESTS_VELMORA_BENCH_DRIVERDISPLAY_H
#define TESTS_VELMORA_BENCH_DRIVERDISPLAY_H

#include "demo/DriverLibrary.h"
#include "demo/HostSession.h"

#include "support/Pty.h"

#include <memory>
#include <string>
#include <vector>

// The built library with one add-in object and an Epson display of 20
// columns in code page 866 opened on a pseudo-terminal of its own: the
// output the benchmark and the output count measure.
class DriverDisplay
{
public:
    DriverDisplay();
    ~DriverDisplay();

    bool isOpen() const { return failure.empty(); }
    std::string error() const { return failure; }

    // The two-line text shown by one output, as UTF-8.
    static const char* shownText();
    // The writes of one output, one string per write: three initialisation
    // commands, then position and text of each line, 56 bytes in 7 writes.
    static std::vector<std::string> outputWrites();

    // One output through HostSession: the method found by name, the records made.
    bool show();

    IComponentBase* object() const { return component; }
    std::string deviceId() const { return id; }
    // The far end of the display's line.
    Pty& line() { return pty; }

private:
    DriverDisplay(const DriverDisplay&) = delete;
    DriverDisplay& operator=(const DriverDisplay&) = delete;

    Pty pty;
    DriverLibrary library;
    IComponentBase* component = nullptr;
    std::unique_ptr<HostSession> host;
    std::string id;
    std::string failure;
};

#endif // TESTS_VELMORA_BENCH_DRIVERDISPLAY_H
