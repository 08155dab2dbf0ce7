#ifndef TESTS_VELMORA_HOST_DRIVERHOST_H
#define TESTS_VELMORA_HOST_DRIVERHOST_H

// The built library driven as a host drives it: loaded by path, reached only
// through its four exports, every method called by name.

#include "demo/DriverLibrary.h"
#include "demo/HostSession.h"

#include "support/Pty.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The library of this build, loaded once.
DriverLibrary& library();

extern const char* const className;

// The Russian name of every method.
const std::map<std::string, std::string>& russianNames();

// A display's settings, a text for it and the lines it must show.
struct DisplayCase
{
    int commandSet;
    int codeSet;
    int displaySize;
    int columns;
    const char* text;
    std::vector<std::string> lines;
};

// One add-in object made through the exports, with the host's side of it.
class DriverHostTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    HostCall call(const std::string& name, const std::vector<HostArgument>& arguments = {});
    bool set(const std::string& name, const HostArgument& value);
    // All eight settings for a display on `line`.
    void configure(const Pty& line, int commandSet, int codeSet, int displaySize);
    // Open's device id.
    std::string open();
    // The last error as GetLastError gives it: code and message.
    std::pair<int64_t, std::string> lastError();

    IComponentBase* component = nullptr;
    std::unique_ptr<HostSession> host;
    bool russian = false;
};

#endif // TESTS_VELMORA_HOST_DRIVERHOST_H
