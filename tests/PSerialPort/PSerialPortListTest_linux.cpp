/*
 * Tests the Linux port list in three ways: serialPortsIn over a scratch directory standing in for
 * /dev, availablePorts against the real /dev, and numberToDecimal under a global locale that
 * groups digits. FakeDevices makes a fresh directory under /tmp for each use, fills it with empty
 * files named like device nodes, and removes the whole tree when destroyed.
 */
#include "PSerialPort/PSerialPort.h"
#include "PSerialPort/PSerialPortList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <locale>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A directory of its own standing in for /dev/, removed with its content.
class FakeDevices
{
public:
    explicit FakeDevices(const std::string& name = "devices")
    {
        // mkdtemp replaces the X's with a unique suffix and creates the directory.
        char base[] = "/tmp/velmora-ports-XXXXXX";
        if (mkdtemp(base))
            root_ = base;
        path_ = root_ + "/" + name;
        mkdir(path_.c_str(), 0700);
    }

    ~FakeDevices()
    {
        if (!root_.empty())
            std::system(("rm -rf '" + root_ + "'").c_str());
    }

    void add(const std::string& name) const
    {
        // A name with a slash first gets its parent directory, one level deep, as for
        // "serial/ttyUSB1".
        const size_t slash = name.rfind('/');
        if (slash != std::string::npos)
            mkdir((path_ + "/" + name.substr(0, slash)).c_str(), 0700);
        // The temporary stream creates an empty file and closes it at once.
        std::ofstream(path_ + "/" + name);
    }

    const std::string& path() const { return path_; }
    const std::string& root() const { return root_; }

private:
    std::string root_;
    std::string path_;
};

typedef std::vector<std::string> Names;

// Digit groups of three, to catch a stream that writes numbers in the
// global locale.
struct GroupedDigits : std::numpunct<char>
{
    // With these, 1234567 written through a stream in the global locale comes out as "1,234,567".
    char do_thousands_sep() const override { return ','; }
    std::string do_grouping() const override { return "\3"; }
};

} // namespace

TEST(SerialPortList, ListsTheDeviceFilesOfEachKindInNumericOrder)
{
    struct Case
    {
        Names files;
        Names expected;
    } cases[] = {
        {{}, {}},
        {{"tty0", "console", "ttyX1", "usb0"}, {}},
        {{"ttyS3", "ttyS1", "ttyUSB0", "ttyS0", "ttyS2"},
         {"ttyS0", "ttyS1", "ttyS2", "ttyS3", "ttyUSB0"}},
        {{"ttyUSB5", "ttyUSB0"}, {"ttyUSB0", "ttyUSB5"}},
        {{"ttyUSB3", "ttyS10", "ttyACM1", "ttyS2", "ttyACM0", "ttyS9"},
         {"ttyS2", "ttyS9", "ttyS10", "ttyACM0", "ttyACM1", "ttyUSB3"}},
        {{"ttyS1", "serial/ttyUSB1"}, {"ttyS1", "serial/ttyUSB1"}},
    };
    // Names of no listed kind are dropped. Kinds come out ttyS, then ttyACM, then ttyUSB, each in
    // number order, so ttyS9 comes before ttyS10.
    for (const Case& c : cases) {
        FakeDevices devices;
        for (const std::string& file : c.files)
            devices.add(file);
        SCOPED_TRACE(testing::PrintToString(c.files));
        EXPECT_EQ(c.expected, serialPortsIn(devices.path() + "/"));
        // Each directory is given both with and without a trailing slash.
        EXPECT_EQ(c.expected, serialPortsIn(devices.path()));
    }
}

TEST(SerialPortList, DirectoryNameCannotChangeTheCommand)
{
    // The directory name holds quotes, command substitutions and a semicolon; the file they would
    // create must appear neither in the scratch root nor in the working directory.
    FakeDevices devices("it's $(touch pwned) `touch pwned` \"q\" ; touch pwned");
    devices.add("ttyS0");
    devices.add("ttyACM2");
    EXPECT_EQ((Names{"ttyS0", "ttyACM2"}), serialPortsIn(devices.path() + "/"));
    struct stat info;
    EXPECT_NE(0, stat((devices.root() + "/pwned").c_str(), &info));
    EXPECT_NE(0, stat("pwned", &info));
}

TEST(SerialPortList, MissingDirectoryGivesNoNames)
{
    EXPECT_EQ(Names(), serialPortsIn("/tmp/velmora-no-such-directory/"));
}

TEST(SerialPortList, AvailablePortsNameDevicesThatExistUnderDev)
{
    // Every listed name must exist under /dev; an empty list passes.
    for (const std::string& name : PSerialPort::availablePorts()) {
        struct stat info;
        EXPECT_EQ(0, stat(("/dev/" + name).c_str(), &info)) << name;
    }
}

TEST(NumberToDecimal, PlainDigitsWhateverTheGlobalLocale)
{
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new GroupedDigits));
    EXPECT_EQ("0", numberToDecimal(0));
    EXPECT_EQ("7", numberToDecimal(7));
    EXPECT_EQ("10", numberToDecimal(10));
    EXPECT_EQ("1234567", numberToDecimal(1234567));
    EXPECT_EQ("4294967295", numberToDecimal(4294967295u));
    std::locale::global(previous);
}
