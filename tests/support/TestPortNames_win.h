#ifndef TESTS_SUPPORT_TESTPORTNAMES_WIN_H
#define TESTS_SUPPORT_TESTPORTNAMES_WIN_H

#include <windows.h>

#include <string>
#include <vector>

// Port names that a test adds to the machine's SERIALCOMM key start with a
// mark of its process: test programs side by side on one registry (one wine
// prefix) then tell their own names from the others' and from the machine's.

// "velmora-test-<process id>-".
const char testPortMarkStart[] = "velmora-test-";

inline std::string testPortMark()
{
    return testPortMarkStart + std::to_string(GetCurrentProcessId()) + "-";
}

inline std::wstring wideTestPortMark()
{
    const std::string mark = testPortMark();
    return std::wstring(mark.begin(), mark.end());
}

// The names of `names` that start with `prefix` (or, when `starting` is
// false, those that do not), in order.
inline std::vector<std::string> portNamesSelected(const std::vector<std::string>& names,
                                                  const std::string& prefix, bool starting)
{
    std::vector<std::string> selected;
    for (const std::string& name : names) {
        if ((name.compare(0, prefix.size(), prefix) == 0) == starting)
            selected.push_back(name);
    }
    return selected;
}

// The names that this process added.
inline std::vector<std::string> portNamesOfThisTest(const std::vector<std::string>& names)
{
    return portNamesSelected(names, testPortMark(), true);
}

// The names that no test added: the machine's own.
inline std::vector<std::string> portNamesOfTheMachine(const std::vector<std::string>& names)
{
    return portNamesSelected(names, testPortMarkStart, false);
}

#endif // TESTS_SUPPORT_TESTPORTNAMES_WIN_H
