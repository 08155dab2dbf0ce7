// The built library on a system whose iconv has no CP866: run with the
// refusal shim preloaded and VELMORA_REFUSED_CHARSETS=CP866. A code set the
// system cannot convert fails the call and sends nothing; the others still
// work in the same process.

#include "Velmora/host/DriverHost.h"
#include "Velmora/host/OpenDescriptors_linux.h"

#include "Velmora/DisplayBytes.h"

#include <cerrno>
#include <iconv.h>

namespace
{

const std::pair<int64_t, std::string> noCP866 = {
    1, "Code set 866 cannot be converted: the system's iconv has no CP866"};

class IconvRefusalTest : public DriverHostTest
{
protected:
    void SetUp() override
    {
        // Without the shim this process converts CP866 and nothing here is tested.
        errno = 0;
        const iconv_t converter = iconv_open("CP866", "WCHAR_T");
        const int failure = errno;
        if (converter != reinterpret_cast<iconv_t>(-1))
            iconv_close(converter);
        ASSERT_EQ(reinterpret_cast<iconv_t>(-1), converter) << "the iconv refusal shim is not preloaded";
        ASSERT_EQ(EINVAL, failure);

        DriverHostTest::SetUp();
        if (!line.isOpen())
            GTEST_SKIP() << "no pseudo-terminal";
        path = "/dev/" + line.portName();
    }

    // The call posted exactly one report, of the CP866 failure, and
    // GetLastError keeps it.
    void expectCP866Failure(size_t reportsBefore)
    {
        ASSERT_EQ(reportsBefore + 1, host->reports.reports.size());
        const HostReport& report = host->reports.reports.back();
        EXPECT_EQ(1003, report.code);
        EXPECT_EQ(noCP866, std::make_pair(static_cast<int64_t>(report.detailCode), report.description));
        EXPECT_EQ(noCP866, lastError());
    }

    Pty line;
    std::string path;
};

TEST_F(IconvRefusalTest, OutputFailsAndSendsNothing)
{
    configure(line, displayBytes::Epson, 1251, 0);
    const std::string id = open();
    EXPECT_TRUE(set("CodeSet", 866));
    // Plain ASCII and the empty text fail as well: the whole code set is missing.
    for (const char* text : {"AB", "Привет\nмир", ""}) {
        SCOPED_TRACE(text);
        const size_t reports = host->reports.reports.size();
        const HostCall shown = call("StringOutputOnCustomerDisplay", {id, text});
        EXPECT_FALSE(shown.succeeded);
        EXPECT_EQ(HostType::Empty, shown.resultType());
        EXPECT_EQ("", line.readAll(100));
        expectCP866Failure(reports);
    }

    // A code set the system converts still works in the same process, on the same device.
    EXPECT_TRUE(set("CodeSet", 1251));
    EXPECT_TRUE(call("StringOutputOnCustomerDisplay", {id, "Привет\nAB"}).resultBool());
    const std::string expected =
        displayBytes::output(displayBytes::Epson, 20, {"\xCF\xF0\xE8\xE2\xE5\xF2", "AB"});
    EXPECT_EQ(expected, line.read(expected.size()));
    EXPECT_EQ("", line.readAll(50));
}

TEST_F(IconvRefusalTest, DeviceTestFailsAndSendsNothing)
{
    configure(line, displayBytes::Epson, 866, 0);
    const int before = openDescriptors(path);
    const size_t reports = host->reports.reports.size();
    const HostCall test = call("DeviceTest", {HostArgument(), HostArgument()});
    EXPECT_TRUE(test.succeeded);
    EXPECT_FALSE(test.resultBool());
    EXPECT_EQ("Test failed", test.text(0));
    expectCP866Failure(reports);
    EXPECT_EQ(before, openDescriptors(path));
    EXPECT_EQ("", line.readAll(100));
}

TEST_F(IconvRefusalTest, OpenFailsAndUsesUpNoId)
{
    configure(line, displayBytes::Epson, 866, 0);
    const int before = openDescriptors(path);
    const size_t reports = host->reports.reports.size();
    const HostCall opened = call("Open", {HostArgument()});
    EXPECT_FALSE(opened.succeeded);
    EXPECT_EQ(HostType::Empty, opened.type(0));
    expectCP866Failure(reports);
    EXPECT_EQ(before, openDescriptors(path));

    // Code sets the system converts, code set 0 and a table code set open as
    // before; an id outside the table fails only at its output.
    int ids = 0;
    for (const int codeSet : {1251, 0, 511258, 1250}) {
        SCOPED_TRACE(codeSet);
        EXPECT_TRUE(set("CodeSet", codeSet));
        EXPECT_EQ("cdd#" + std::to_string(++ids), open());
    }
    EXPECT_EQ(reports + 1, host->reports.reports.size());
    EXPECT_EQ("", line.readAll(100));
}

} // namespace
