// The display line as a host meets it when the line is slow or stops:
// every byte of every output arrives, and no call waits for ever.

#include "Velmora/host/DriverHost.h"

#include "Velmora/DisplayBytes.h"

#include "support/SlowReader.h"
#include "support/SystemTexts.h"

namespace
{

const char* const totalCaption = "\x88\xE2\xAE\xA3\xAE"; // "Итого" in code page 866

// Where two byte strings first differ, for a readable failure.
size_t firstDifference(const std::string& a, const std::string& b)
{
    size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    return at;
}

// Outputs in a row while the far end is read more slowly than the driver
// writes: the line fills and the driver waits for room, so every call
// answers true and the line gets every byte of every output, in order.
TEST_F(DriverHostTest, SlowlyReadLineGetsEveryByteOfEveryOutput)
{
    Pty line;
    if (!line.isOpen())
        GTEST_SKIP() << "no serial line";
    configure(line, displayBytes::Epson, 866, 0);
    const std::string id = open();

    const int outputs = 1500;
    int answeredTrue = 0;
    std::string expected;
    std::string received;
    {
        SlowReader reader(line, 256, 1);
        for (int i = 0; i < outputs; ++i) {
            const std::string amount = std::to_string(i) + ",50";
            if (call("StringOutputOnCustomerDisplay", {id, "Итого\n" + amount}).resultBool())
                ++answeredTrue;
            expected += displayBytes::output(displayBytes::Epson, 20, {totalCaption, amount});
        }
        received = reader.finish(expected.size());
    }
    EXPECT_EQ(outputs, answeredTrue);
    EXPECT_EQ(expected.size(), received.size());
    EXPECT_TRUE(received == expected) << "first difference at byte " << firstDifference(received, expected);
    EXPECT_TRUE(host->reports.reports.empty());
}

// Nobody reads the far end. Once the line's buffers are full an output fails
// with 200 after a bounded wait instead of holding the host's thread; the
// failure reaches the host, the device stays open, and once the line is
// drained the next output goes out whole.
TEST_F(DriverHostTest, StalledLineFailsTheOutputAndTheDeviceGoesOnOnceDrained)
{
    Pty line;
    if (!line.isOpen())
        GTEST_SKIP() << "no serial line";
    configure(line, displayBytes::Epson, 866, 0);
    const std::string id = open();

    // At most 20000 outputs of 56 bytes: far more than the buffers hold.
    int shown = 0;
    HostCall output;
    do {
        output = call("StringOutputOnCustomerDisplay", {id, "Итого\n12,50"});
    } while (output.succeeded && ++shown < 20000);
    ASSERT_FALSE(output.succeeded) << "the line took " << shown << " outputs";

    ASSERT_EQ(1u, host->reports.reports.size());
    const HostReport report = host->reports.reports[0];
    EXPECT_EQ(1003, report.code);
    EXPECT_EQ(className, report.source);
    EXPECT_EQ(200, report.detailCode);
    EXPECT_EQ("write error:" + line.portName() + "; e=" + timeoutText(), report.description);
    EXPECT_EQ(std::make_pair(int64_t(200), report.description), lastError());

    // Quiet for two seconds: everything the line held has come.
    line.readAll(2000);
    EXPECT_TRUE(call("StringOutputOnCustomerDisplay", {id, "Итого\n12,50"}).resultBool());
    const std::string expected = displayBytes::output(displayBytes::Epson, 20, {totalCaption, "12,50"});
    EXPECT_EQ(expected, line.read(expected.size()));
    EXPECT_EQ("", line.readAll(100));
    EXPECT_TRUE(call("Close", {id}).resultBool());
}

} // namespace
