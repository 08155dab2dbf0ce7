#ifndef DEMO_HOSTSESSION_H
#define DEMO_HOSTSESSION_H

#include "demo/HostMemory.h"
#include "demo/HostReports.h"

#include "layer/HostInterface.h"

#include <cstdint>
#include <string>
#include <vector>

// A value the host passes to a method: nothing (an output record), a wide
// text given as UTF-8, or a 32-bit integer.
struct HostArgument
{
    HostArgument() {}
    HostArgument(const char* utf8);
    HostArgument(const std::string& utf8);
    HostArgument(int number);

    unsigned short type = 0;
    std::string text;
    int number = 0;
};

// What one method call left in its records.
struct HostCall
{
    // The name was found by methodIndex.
    bool found = false;
    // invokeFunction's answer.
    bool succeeded = false;
    _tVariant result;
    std::vector<_tVariant> params;

    unsigned short resultType() const { return result.type; }
    std::string resultText() const;
    bool resultBool() const;
    int64_t resultValue() const;
    unsigned short type(size_t index) const;
    // A wide-text record as UTF-8; any other record gives "".
    std::string text(size_t index) const;
    int integer(size_t index) const;
    bool flag(size_t index) const;
};

// The host's side of one add-in object: its memory manager and connection,
// and calls of its methods by name.
class HostSession
{
public:
    explicit HostSession(IComponentBase* component);

    IComponentBase* component() const { return object; }
    // attachMemoryManager, then startUp; startUp's answer.
    bool start();
    HostCall call(const std::string& name, const std::vector<HostArgument>& arguments = {});
    // Sets a display up on the line named `port` (9600 baud, no parity, one
    // stop bit) and opens it: the new device id, or "" with the setting or
    // call that failed in `failure`.
    std::string openDisplay(const std::string& port, int commandSet, int codeSet, int displaySize,
                            std::string* failure);

    HostMemory memory;
    HostReports reports;

private:
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    IComponentBase* object;
};

// A record with every byte 0.
_tVariant emptyRecord();
// The text of a wide-text record as UTF-8, else "".
std::string recordText(const _tVariant& record);

#endif // DEMO_HOSTSESSION_H
