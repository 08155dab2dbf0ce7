#include "PSerialPort/PSerialPort.h"
#include "support/TestPortNames_win.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

// The port list from the registry: values are added to the machine's
// SERIALCOMM key for the test and removed again. Their data start with this
// process's mark, as other test programs may add and remove values meanwhile.

namespace {

class SerialCommValues
{
public:
    SerialCommValues()
    {
        if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, nullptr,
                            REG_OPTION_VOLATILE, KEY_SET_VALUE | KEY_QUERY_VALUE, nullptr, &key_,
                            nullptr)
            != ERROR_SUCCESS)
            key_ = nullptr;
    }

    ~SerialCommValues()
    {
        if (!key_)
            return;
        for (const std::wstring& name : added_)
            RegDeleteValueW(key_, name.c_str());
        RegCloseKey(key_);
    }

    bool isOpen() const { return key_ != nullptr; }

    // A text value with its terminator.
    bool addText(const std::wstring& name, const std::wstring& data)
    {
        return add(name, REG_SZ, data.c_str(), (data.size() + 1) * sizeof(wchar_t));
    }

    // Wide units without a terminator, as a binary value.
    bool addUnterminated(const std::wstring& name, const std::wstring& data)
    {
        return add(name, REG_BINARY, data.data(), data.size() * sizeof(wchar_t));
    }

private:
    bool add(const std::wstring& name, DWORD type, const void* data, size_t size)
    {
        if (RegSetValueExW(key_, name.c_str(), 0, type, static_cast<const BYTE*>(data),
                           static_cast<DWORD>(size))
            != ERROR_SUCCESS)
            return false;
        added_.push_back(name);
        return true;
    }

    HKEY key_ = nullptr;
    std::vector<std::wstring> added_;
};

} // namespace

TEST(SerialPortList, NamesAreTheValueDataOfTheSerialCommKey)
{
    SerialCommValues values;
    if (!values.isOpen())
        GTEST_SKIP() << "the SERIALCOMM key cannot be written here";
    const std::vector<std::string> before = PSerialPort::availablePorts();
    EXPECT_TRUE(portNamesOfThisTest(before).empty());

    const std::string mark = testPortMark();
    const std::wstring wideMark = wideTestPortMark();
    const std::wstring valueName = L"VelmoraTest" + wideMark;
    const std::wstring fits = wideMark + std::wstring(511 - wideMark.size(), L'P');  // 1024 bytes with the terminator
    const std::wstring tooLong = wideMark + std::wstring(512 - wideMark.size(), L'Q');
    ASSERT_TRUE(values.addUnterminated(valueName + L"0", wideMark + L"COM92"));
    ASSERT_TRUE(values.addText(valueName + L"1", wideMark + L"COM91"));
    ASSERT_TRUE(values.addText(valueName + L"2", wideMark + L"COM91"));
    ASSERT_TRUE(values.addText(valueName + L"3", wideMark + L"COM\u00e9"));
    ASSERT_TRUE(values.addText(valueName + L"4", fits));
    ASSERT_TRUE(values.addText(valueName + L"5", tooLong));

    const std::vector<std::string> after = PSerialPort::availablePorts();
    // In the registry's order, not sorted.
    const std::vector<std::string> expected = {
        mark + "COM92",  // data without terminator
        mark + "COM91",
        mark + "COM91",  // a duplicate stays
        mark + "COM\xC3\xA9",  // UTF-8
        mark + std::string(511 - mark.size(), 'P'),
        // data beyond 1024 bytes is left out
    };
    EXPECT_EQ(expected, portNamesOfThisTest(after));
    // The machine's own names stay as they were, in the same order.
    EXPECT_EQ(portNamesOfTheMachine(before), portNamesOfTheMachine(after));
}
