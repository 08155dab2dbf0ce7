#include "PSerialPort/PSerialPort.h"
#include "support/SerialCommValues_win.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The port list from the registry: values are added to the machine's
// SERIALCOMM key for the test and removed again.

namespace {

long countOf(const std::vector<std::string>& names, const std::string& name)
{
    return static_cast<long>(std::count(names.begin(), names.end(), name));
}

} // namespace

TEST(SerialPortList, NamesAreTheValueDataOfTheSerialCommKey)
{
    SerialCommValues values;
    ASSERT_TRUE(values.hasTurn()) << "another test program kept the SERIALCOMM key";
    if (!values.isOpen())
        GTEST_SKIP() << "the SERIALCOMM key cannot be written here";
    const std::vector<std::string> before = PSerialPort::availablePorts();

    const std::wstring fits(511, L'P');  // 1024 bytes with the terminator
    const std::wstring tooLong(512, L'Q');
    ASSERT_TRUE(values.addText(L"VelmoraTest0", L"COM91"));
    ASSERT_TRUE(values.addText(L"VelmoraTest1", L"COM91"));
    ASSERT_TRUE(values.addUnterminated(L"VelmoraTest2", L"COM92"));
    ASSERT_TRUE(values.addText(L"VelmoraTest3", L"COM\u00e9"));
    ASSERT_TRUE(values.addText(L"VelmoraTest4", fits));
    ASSERT_TRUE(values.addText(L"VelmoraTest5", tooLong));

    const std::vector<std::string> after = PSerialPort::availablePorts();
    EXPECT_EQ(before.size() + 5, after.size());
    EXPECT_EQ(countOf(before, "COM91") + 2, countOf(after, "COM91")) << "a duplicate stays";
    EXPECT_EQ(countOf(before, "COM92") + 1, countOf(after, "COM92")) << "data without terminator";
    EXPECT_EQ(1, countOf(after, "COM\xC3\xA9")) << "UTF-8";
    EXPECT_EQ(1, countOf(after, std::string(511, 'P')));
    EXPECT_EQ(0, countOf(after, std::string(512, 'Q'))) << "data beyond 1024 bytes is left out";
    // The names gathered before come first, in the same order.
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
}
