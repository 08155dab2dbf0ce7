// The port list that the parameter document offers, from the registry.

#include "Velmora/host/DriverHost.h"
#include "support/TestPortNames_win.h"

#include <windows.h>

#include <string>
#include <vector>

namespace
{

// Runs a command line of wine's own tools; its exit code, or -1.
int runTool(const std::wstring& commandLine)
{
    std::wstring line = commandLine;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                        nullptr, &startup, &process))
        return -1;
    WaitForSingleObject(process.hProcess, 60000);
    DWORD code = static_cast<DWORD>(-1);
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}

const wchar_t* const serialComm = L"HKLM\\HARDWARE\\DEVICEMAP\\SERIALCOMM";

// Values added with reg.exe for one test and deleted after it. Their data
// start with this process's mark, as other test programs may add and remove
// values meanwhile.
class SerialCommValues
{
public:
    bool add(const std::wstring& name, const std::wstring& port)
    {
        const int code = runTool(L"reg.exe add " + std::wstring(serialComm) + L" /v " + name
                                 + L" /t REG_SZ /d " + port + L" /f");
        if (code != 0)
            return false;
        names.push_back(name);
        return true;
    }

    ~SerialCommValues()
    {
        for (const std::wstring& name : names)
            runTool(L"reg.exe delete " + std::wstring(serialComm) + L" /v " + name + L" /f");
    }

private:
    std::vector<std::wstring> names;
};

// The values of the Port choices in the parameter document, in order.
std::vector<std::string> portChoices(const std::string& document)
{
    std::vector<std::string> values;
    const size_t start = document.find("<Parameter Name=\"Port\"");
    const size_t tagEnd = document.find('>', start);
    if (start == std::string::npos || tagEnd == std::string::npos || document[tagEnd - 1] == '/')
        return values;
    const size_t end = document.find("</Parameter>", start);
    const std::string marker = "<Item Value=\"";
    for (size_t at = document.find(marker, start); at < end; at = document.find(marker, at)) {
        at += marker.size();
        values.push_back(document.substr(at, document.find('"', at) - at));
    }
    return values;
}

TEST_F(DriverHostTest, PortChoicesComeFromTheSerialCommKey)
{
    const std::vector<std::string> before = portChoices(call("GetParameters", {HostArgument()}).text(0));
    const std::string mark = testPortMark();
    const std::wstring wideMark = wideTestPortMark();
    {
        SerialCommValues values;
        ASSERT_TRUE(values.add(L"VelmoraHost" + wideMark + L"A", wideMark + L"COM83"));
        ASSERT_TRUE(values.add(L"VelmoraHost" + wideMark + L"B", wideMark + L"COM81"));
        ASSERT_TRUE(values.add(L"VelmoraHost" + wideMark + L"C", wideMark + L"COM83"));

        const HostCall parameters = call("GetParameters", {HostArgument()});
        EXPECT_TRUE(parameters.resultBool());
        const std::vector<std::string> choices = portChoices(parameters.text(0));
        const std::vector<std::string> expected = {mark + "COM83", mark + "COM81", mark + "COM83"};
        EXPECT_EQ(expected, portNamesOfThisTest(choices));
        EXPECT_EQ(portNamesOfTheMachine(before), portNamesOfTheMachine(choices));
    }
    const std::vector<std::string> after = portChoices(call("GetParameters", {HostArgument()}).text(0));
    EXPECT_TRUE(portNamesOfThisTest(after).empty());
    EXPECT_EQ(portNamesOfTheMachine(before), portNamesOfTheMachine(after));
}

} // namespace
