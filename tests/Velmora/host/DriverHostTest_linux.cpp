// What only a Linux host can see of the driver's devices: the descriptors
// it holds and the settings of the line.

#include "Velmora/host/DriverHost.h"
#include "Velmora/host/OpenDescriptors_linux.h"

#include "Velmora/DisplayBytes.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace
{

// The line settings the far end of the pseudo-terminal now has.
bool lineSettings(const Pty& line, termios* settings)
{
    // The port is opened non-blocking and without becoming the controlling terminal, so the open
    // does not wait and leaves this process's terminal alone; a failed open answers false and
    // leaves settings untouched.
    const int descriptor = ::open(("/dev/" + line.portName()).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0)
        return false;
    // The descriptor is closed whether or not tcgetattr succeeded, and only that call's result is
    // returned.
    const bool read = tcgetattr(descriptor, settings) == 0;
    ::close(descriptor);
    return read;
}

TEST_F(DriverHostTest, LineSettingsReachThePort)
{
    Pty line;
    if (!line.isOpen())
        GTEST_SKIP() << "no pseudo-terminal";
    // Rows run in order against one configured driver, so a row's expected flags can come from the
    // row before: the second row still expects odd parity and two stop bits because the first row
    // set them.
    struct Case
    {
        int speed;
        int parity;
        int stopBits;
        speed_t expectedSpeed;
        bool oddParity;
        bool twoStopBits;
    };
    // A pseudo-terminal keeps no parity-enable bit, but odd parity shows.
    // Parity 5 and stop bits 7 are refused quietly: the earlier values stay.
    const Case cases[] = {
        {19200, 1, 2, B19200, true, true},
        {2400, 5, 7, B2400, true, true},
        {4800, 2, 0, B4800, false, false},
        {9600, 0, 2, B9600, false, true},
    };
    // Parameters are set before each open and read back after it, and each row closes its device,
    // so the next row's open applies the new values.
    configure(line, displayBytes::Epson, 866, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        EXPECT_TRUE(set("Speed", c.speed));
        EXPECT_TRUE(set("Parity", c.parity));
        EXPECT_TRUE(set("StopBits", c.stopBits));
        const std::string id = open();
        termios settings;
        // ASSERT stops the row here, because the checks below would otherwise read a termios that
        // was never filled.
        ASSERT_TRUE(lineSettings(line, &settings));
        // cfgetospeed gives the B constant, so speed 19200 is compared with B19200 and not with
        // the plain number.
        EXPECT_EQ(c.expectedSpeed, cfgetospeed(&settings));
        EXPECT_EQ(c.oddParity, (settings.c_cflag & PARODD) != 0);
        EXPECT_EQ(c.twoStopBits, (settings.c_cflag & CSTOPB) != 0);
        EXPECT_TRUE(call("Close", {id}).resultBool());
    }
}

// The cases a host should never make still leave no device open and no
// call reaching a deleted performer.
class DriverLifetimeTest : public DriverHostTest
{
protected:
    void SetUp() override
    {
        DriverHostTest::SetUp();
        if (!line.isOpen())
            GTEST_SKIP() << "no pseudo-terminal";
        path = "/dev/" + line.portName();
        // The count of descriptors on the port before any device opens, so the tests compare with
        // it instead of assuming zero.
        before = openDescriptors(path);
    }

    Pty line;
    std::string path;
    int before = 0;
};

TEST_F(DriverLifetimeTest, LifetimeSecondStartUpClosesTheEarlierDevices)
{
    configure(line, displayBytes::Firich, 866, 0);
    const std::string id = open();
    EXPECT_EQ(before + 1, openDescriptors(path));

    // A second startUp without shutDown must close the device already open: the count falls back
    // to before, and the old id is answered with "Wrong device Id".
    EXPECT_TRUE(component->startUp(&host->reports));
    EXPECT_EQ(before, openDescriptors(path));
    EXPECT_EQ(26, component->methodCount());
    EXPECT_FALSE(call("StringOutputOnCustomerDisplay", {id, "x"}).succeeded);
    EXPECT_EQ("Wrong device Id", lastError().second);
    // The new performer starts from its defaults and counts ids anew.
    configure(line, displayBytes::Firich, 866, 0);
    // The id counter starts over, so the first open after the restart gives cdd#1 again.
    EXPECT_EQ("cdd#1", open());
    EXPECT_EQ("", line.readAll(50));
}

TEST_F(DriverLifetimeTest, LifetimeCallsAfterShutDownAnswerAnError)
{
    configure(line, displayBytes::Epson, 866, 0);
    const std::string id = open();
    EXPECT_EQ(before + 1, openDescriptors(path));

    // shutDown closes the device that is still open, as the descriptor count right after it shows.
    component->shutDown();
    EXPECT_EQ(before, openDescriptors(path));
    const std::vector<std::pair<std::string, std::vector<HostArgument>>> calls = {
        {"Open", {HostArgument()}},
        {"Close", {id}},
        {"StringOutputOnCustomerDisplay", {id, "x"}},
        {"ClearCustomerDisplay", {id}},
        {"GetOutputOptions", {id, HostArgument(), HostArgument()}},
        {"SetParameter", {"Speed", 9600}},
        {"SetParameter", {"Port", line.portName()}},
    };
    for (const auto& c : calls) {
        SCOPED_TRACE(c.first);
        const size_t reports = host->reports.reports.size();
        EXPECT_FALSE(call(c.first, c.second).succeeded);
        // Each refused call must post exactly one report, and that report must carry the
        // not-started text.
        ASSERT_EQ(reports + 1, host->reports.reports.size());
        EXPECT_EQ("Driver is not started", host->reports.reports.back().description);
    }
    // DeviceTest and Version still answer after shutDown: DeviceTest succeeds as a call but gives
    // "Test failed".
    const HostCall test = call("DeviceTest", {HostArgument(), HostArgument()});
    EXPECT_TRUE(test.succeeded);
    EXPECT_EQ("Test failed", test.text(0));
    EXPECT_EQ("3.0.1.6", call("Version").resultText());
    // A second shutDown is accepted and, like every call above, writes nothing to the line.
    component->shutDown();
    EXPECT_EQ("", line.readAll(50));
}

TEST_F(DriverLifetimeTest, LifetimeDestroyWithoutShutDownClosesTheDevices)
{
    configure(line, displayBytes::Epson, 866, 0);
    open();
    open();
    EXPECT_EQ(before + 2, openDescriptors(path));

    // The host goes first, then the object is destroyed without shutDown; destroyObject must
    // return 0, null the pointer and close both devices.
    host.reset();
    EXPECT_EQ(0, library().destroyObject(&component));
    EXPECT_EQ(nullptr, component);
    EXPECT_EQ(before, openDescriptors(path));
}

} // namespace
