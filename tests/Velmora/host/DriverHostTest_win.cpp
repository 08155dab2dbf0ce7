// The port list that the parameter document offers, from the registry.

#include "Velmora/host/DriverHost.h"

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

// Values added with reg.exe for one test and deleted after it.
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
    {
        SerialCommValues values;
        ASSERT_TRUE(values.add(L"VelmoraHostA", L"COM83"));
        ASSERT_TRUE(values.add(L"VelmoraHostB", L"COM81"));
        ASSERT_TRUE(values.add(L"VelmoraHostC", L"COM83"));

        const HostCall parameters = call("GetParameters", {HostArgument()});
        EXPECT_TRUE(parameters.resultBool());
        std::vector<std::string> expected = before;
        for (const char* port : {"COM83", "COM81", "COM83"})
            expected.push_back(port);
        EXPECT_EQ(expected, portChoices(parameters.text(0)));
    }
    EXPECT_EQ(before, portChoices(call("GetParameters", {HostArgument()}).text(0)));
}

} // namespace
