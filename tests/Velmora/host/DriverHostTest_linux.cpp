// The built library driven as a host drives it: loaded with dlopen, reached
// only through its four exports, every method called by name.

#include "demo/DriverLibrary.h"
#include "demo/HostSession.h"
#include "demo/HostText.h"

#include "Velmora/DisplayBytes.h"
#include "support/Pty.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <climits>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

DriverLibrary& library()
{
    static DriverLibrary loaded(VELMORA_LIBRARY_FILE);
    return loaded;
}

const char* const className = "CustomerDisplayTarn";

// The Russian name of every method.
const std::map<std::string, std::string>& russianNames()
{
    static const std::map<std::string, std::string> names = {
        {"Version", "ПолучитьНомерВерсии"},
        {"GetLastError", "ПолучитьОшибку"},
        {"GetDescription", "ПолучитьОписание"},
        {"GetParameters", "ПолучитьПараметры"},
        {"SetParameter", "УстановитьПараметр"},
        {"Open", "Подключить"},
        {"Close", "Отключить"},
        {"DeviceTest", "ТестУстройства"},
        {"GetAdditionalActions", "ПолучитьДополнительныеДействия"},
        {"DoAdditionalAction", "ВыполнитьДополнительноеДействие"},
        {"StringOutputOnCustomerDisplay", "ВывестиСтрокуНаДисплейПокупателя"},
        {"ClearCustomerDisplay", "ОчиститьДисплейПокупателя"},
        {"GetOutputOptions", "ПолучитьПараметрыВывода"},
    };
    return names;
}

// How many descriptors of this process are open on `path`.
int openDescriptors(const std::string& path)
{
    int count = 0;
    DIR* directory = opendir("/proc/self/fd");
    if (!directory)
        return -1;
    while (dirent* entry = readdir(directory)) {
        char target[PATH_MAX];
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
        if (length > 0 && path == std::string(target, static_cast<size_t>(length)))
            ++count;
    }
    closedir(directory);
    return count;
}

// The line settings the far end of the pseudo-terminal now has.
bool lineSettings(const Pty& line, termios* settings)
{
    const int descriptor = ::open(("/dev/" + line.portName()).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (descriptor < 0)
        return false;
    const bool read = tcgetattr(descriptor, settings) == 0;
    ::close(descriptor);
    return read;
}

// One add-in object made through the exports, with the host's side of it.
class DriverHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(library().isLoaded()) << library().error();
        library().getClassObject(library().getClassNames(), &component);
        ASSERT_NE(nullptr, component);
        host.reset(new HostSession(component));
        ASSERT_TRUE(host->start());
    }

    void TearDown() override
    {
        if (component) {
            component->shutDown();
            host.reset();
            EXPECT_EQ(0, library().destroyObject(&component));
        }
    }

    HostCall call(const std::string& name, const std::vector<HostArgument>& arguments = {})
    {
        const std::string used = russian ? russianNames().at(name) : name;
        HostCall result = host->call(used, arguments);
        EXPECT_TRUE(result.found) << used;
        return result;
    }

    bool set(const std::string& name, const HostArgument& value)
    {
        const HostCall result = call("SetParameter", {name, value});
        return result.succeeded && result.resultBool();
    }

    // All eight settings for a display on `line`.
    void configure(const Pty& line, int commandSet, int codeSet, int displaySize)
    {
        EXPECT_TRUE(set("Port", line.portName()));
        EXPECT_TRUE(set("Speed", 9600));
        EXPECT_TRUE(set("Parity", 0));
        EXPECT_TRUE(set("StopBits", 0));
        EXPECT_TRUE(set("CommandSet", commandSet));
        EXPECT_TRUE(set("CodeSet", codeSet));
        EXPECT_TRUE(set("DisplaySize", displaySize));
        EXPECT_TRUE(set("EquipmentType", "CustomerDisplay"));
    }

    std::string open()
    {
        const HostCall opened = call("Open", {HostArgument()});
        EXPECT_TRUE(opened.succeeded);
        EXPECT_TRUE(opened.resultBool());
        return opened.text(0);
    }

    // The last error as GetLastError gives it: code and message.
    std::pair<int64_t, std::string> lastError()
    {
        const HostCall error = call("GetLastError", {HostArgument()});
        EXPECT_TRUE(error.succeeded);
        EXPECT_EQ(HostType::ErrorCode, error.resultType());
        return {error.resultValue(), error.text(0)};
    }

    IComponentBase* component = nullptr;
    std::unique_ptr<HostSession> host;
    bool russian = false;
};

TEST_F(DriverHostTest, ExportsOfferOneClassAndMakeAndDestroyObjects)
{
    const char16_t* names = library().getClassNames();
    EXPECT_EQ(names, library().getClassNames());
    EXPECT_EQ(className, utf8Text(names));
    for (int capability : {0, 1, 2, -7})
        EXPECT_EQ(1, library().setPlatformCapabilities(capability));

    IComponentBase* slot = nullptr;
    const long address = library().getClassObject(u"NoSuchClass", &slot);
    ASSERT_NE(nullptr, slot);
    EXPECT_EQ(static_cast<long>(reinterpret_cast<uintptr_t>(slot)), address);
    IComponentBase* first = slot;
    EXPECT_EQ(0, library().getClassObject(u"CustomerDisplayTarn", &slot));
    EXPECT_EQ(first, slot);
    EXPECT_EQ(0, library().destroyObject(&slot));
    EXPECT_EQ(nullptr, slot);
    EXPECT_EQ(-1, library().destroyObject(&slot));

    for (const char* hidden : {"_ZN7VelmoraC1Ev", "localizationXml", "driverMutex"})
        EXPECT_FALSE(library().exports(hidden)) << hidden;
}

// The whole life of a display, once with the English and once with the
// Russian method names.
class DriverSessionTest : public DriverHostTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(DriverSessionTest, DrivesEveryMethodByName)
{
    russian = GetParam();
    Pty line;
    if (!line.isOpen())
        GTEST_SKIP() << "no pseudo-terminal";

    const HostCall version = call("Version");
    EXPECT_TRUE(version.succeeded);
    EXPECT_EQ("3.0.1.6", version.resultText());

    const HostCall description = call("GetDescription", std::vector<HostArgument>(7));
    EXPECT_TRUE(description.resultBool());
    EXPECT_EQ("Tarn: Customer Display", description.text(0));
    EXPECT_EQ("Driver for customer displays on protocols Firich/CD5220/Epson/DSP800", description.text(1));
    EXPECT_EQ("CustomerDisplay", description.text(2));
    EXPECT_EQ(1003, description.integer(3));
    EXPECT_FALSE(description.flag(4));
    EXPECT_TRUE(description.flag(5));
    EXPECT_EQ(HostType::WideText, description.type(6));
    EXPECT_EQ("", description.text(6));

    const HostCall parameters = call("GetParameters", {HostArgument()});
    EXPECT_TRUE(parameters.resultBool());
    EXPECT_EQ(0u, parameters.text(0).find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings>\n"));

    configure(line, displayBytes::Epson, 866, 0);
    const std::string id = open();
    EXPECT_EQ("cdd#1", id);

    const HostCall shown = call("StringOutputOnCustomerDisplay", {id, "Итого\n12,50"});
    EXPECT_TRUE(shown.succeeded);
    EXPECT_TRUE(shown.resultBool());
    const std::string expected =
        displayBytes::output(displayBytes::Epson, 20, {"\x88\xE2\xAE\xA3\xAE", "12,50"});
    EXPECT_EQ(expected, line.read(expected.size()));

    const HostCall options = call("GetOutputOptions", {id, HostArgument(), HostArgument()});
    EXPECT_TRUE(options.resultBool());
    EXPECT_EQ(HostType::Int32, options.type(1));
    EXPECT_EQ(20, options.integer(1));
    EXPECT_EQ(2, options.integer(2));

    EXPECT_TRUE(call("ClearCustomerDisplay", {id}).resultBool());
    EXPECT_EQ(displayBytes::clear(displayBytes::Epson, 20), line.read(1));

    // The test shows its text on a connection of its own, then clears.
    const HostCall test = call("DeviceTest", {HostArgument(), HostArgument()});
    EXPECT_TRUE(test.succeeded);
    EXPECT_TRUE(test.resultBool());
    EXPECT_EQ("Test passed", test.text(0));
    EXPECT_EQ(" ", test.text(1));
    const std::string testBytes = displayBytes::output(displayBytes::Epson, 20, {"Hello(\"_\")!"})
        + displayBytes::clear(displayBytes::Epson, 20);
    EXPECT_EQ(testBytes, line.read(testBytes.size()));

    EXPECT_TRUE(call("Close", {id}).resultBool());
    EXPECT_FALSE(call("ClearCustomerDisplay", {id}).succeeded);
    EXPECT_EQ(std::make_pair(int64_t(1), std::string("Wrong device Id")), lastError());

    const HostCall actions = call("GetAdditionalActions", {HostArgument()});
    EXPECT_TRUE(actions.resultBool());
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Actions></Actions>", actions.text(0));

    const HostCall action = call("DoAdditionalAction");
    EXPECT_TRUE(action.succeeded);
    EXPECT_EQ(HostType::Empty, action.resultType());
    EXPECT_EQ("", line.readAll(100));
}

INSTANTIATE_TEST_SUITE_P(Names, DriverSessionTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Russian" : "English";
                         });

TEST_F(DriverHostTest, ShowsTextInEveryCommandSetAndCodeSet)
{
    Pty line;
    if (!line.isOpen())
        GTEST_SKIP() << "no pseudo-terminal";
    struct Case
    {
        int commandSet;
        int codeSet;
        int displaySize;
        int columns;
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {displayBytes::Firich, 866, 0, 20, "Привет\nмир", {"\x8F\xE0\xA8\xA2\xA5\xE2", "\xAC\xA8\xE0"}},
        {displayBytes::Epson, 1251, 1, 22, "Привет\nмир", {"\xCF\xF0\xE8\xE2\xE5\xF2", "\xEC\xE8\xF0"}},
        {displayBytes::DSP800, 511258, 2, 16, "Tiếng Việt\nĐồng", {"Tieng Viet", "Dong"}},
        {displayBytes::Epson, 411258, 3, 26, "đ", {"\xF0"}},
        {displayBytes::DSP800, 866, 0, 20, "one\ntwo\nthree", {"one", "two"}},
        {displayBytes::Firich, 1251, 3, 26, "123456789012345678901234567890", {"12345678901234567890123456"}},
        {displayBytes::Epson, 866, 0, 20, "A\n", {"A", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.codeSet));
        configure(line, c.commandSet, c.codeSet, c.displaySize);
        const std::string id = open();
        EXPECT_TRUE(call("StringOutputOnCustomerDisplay", {id, c.text}).resultBool());
        const std::string expected = displayBytes::output(c.commandSet, c.columns, c.lines);
        EXPECT_EQ(expected, line.read(expected.size()));

        EXPECT_TRUE(call("ClearCustomerDisplay", {id}).resultBool());
        const std::string cleared = displayBytes::clear(c.commandSet, c.columns);
        EXPECT_EQ(cleared, line.read(cleared.size()));

        const HostCall options = call("GetOutputOptions", {id, HostArgument(), HostArgument()});
        EXPECT_EQ(c.columns, options.integer(1));
        EXPECT_EQ(2, options.integer(2));
        EXPECT_TRUE(call("Close", {id}).resultBool());
        EXPECT_EQ("", line.readAll(50));
    }
    EXPECT_TRUE(host->reports.reports.empty());
}

TEST_F(DriverHostTest, LineSettingsReachThePort)
{
    Pty line;
    if (!line.isOpen())
        GTEST_SKIP() << "no pseudo-terminal";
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
    configure(line, displayBytes::Epson, 866, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        EXPECT_TRUE(set("Speed", c.speed));
        EXPECT_TRUE(set("Parity", c.parity));
        EXPECT_TRUE(set("StopBits", c.stopBits));
        const std::string id = open();
        termios settings;
        ASSERT_TRUE(lineSettings(line, &settings));
        EXPECT_EQ(c.expectedSpeed, cfgetospeed(&settings));
        EXPECT_EQ(c.oddParity, (settings.c_cflag & PARODD) != 0);
        EXPECT_EQ(c.twoStopBits, (settings.c_cflag & CSTOPB) != 0);
        EXPECT_TRUE(call("Close", {id}).resultBool());
    }
}

TEST_F(DriverHostTest, FailuresReachTheHostAndGetLastError)
{
    Pty line;
    if (!line.isOpen())
        GTEST_SKIP() << "no pseudo-terminal";
    EXPECT_EQ(std::make_pair(int64_t(0), std::string()), lastError());

    // This build cannot open a line at 14400.
    configure(line, displayBytes::Epson, 866, 3);
    EXPECT_TRUE(set("Speed", 14400));
    const HostCall failed = call("Open", {HostArgument()});
    EXPECT_FALSE(failed.succeeded);
    EXPECT_EQ(HostType::Empty, failed.type(0));
    ASSERT_EQ(1u, host->reports.reports.size());
    const HostReport report = host->reports.reports[0];
    EXPECT_EQ(1003, report.code);
    EXPECT_EQ(className, report.source);
    EXPECT_NE("", report.description);
    EXPECT_EQ(std::make_pair(static_cast<int64_t>(report.detailCode), report.description), lastError());

    // A later success keeps the error.
    EXPECT_TRUE(set("Speed", 9600));
    const std::string id = open();
    EXPECT_EQ("cdd#1", id);
    EXPECT_EQ(std::make_pair(static_cast<int64_t>(report.detailCode), report.description), lastError());

    // An unknown display size changes nothing.
    const HostCall size = call("SetParameter", {"DisplaySize", 4});
    EXPECT_FALSE(size.succeeded);
    EXPECT_EQ(HostType::Empty, size.resultType());
    EXPECT_EQ(std::make_pair(int64_t(100), std::string("Wrong parameter: unknown display size")), lastError());
    EXPECT_TRUE(call("StringOutputOnCustomerDisplay", {id, "x"}).resultBool());
    const std::string expected = displayBytes::output(displayBytes::Epson, 26, {"x"});
    EXPECT_EQ(expected, line.read(expected.size()));

    EXPECT_FALSE(call("StringOutputOnCustomerDisplay", {"cdd#7", "x"}).succeeded);
    EXPECT_EQ(std::make_pair(int64_t(1), std::string("Wrong device Id")), lastError());

    // A failed test is answered, not failed, and reported.
    EXPECT_TRUE(set("CommandSet", 3));
    const size_t reportsBefore = host->reports.reports.size();
    const HostCall test = call("DeviceTest", {HostArgument(), HostArgument()});
    EXPECT_TRUE(test.succeeded);
    EXPECT_EQ(HostType::Bool, test.resultType());
    EXPECT_FALSE(test.resultBool());
    EXPECT_EQ("Test failed", test.text(0));
    EXPECT_EQ(" ", test.text(1));
    ASSERT_EQ(reportsBefore + 1, host->reports.reports.size());
    EXPECT_EQ("No operating protocol", host->reports.reports.back().description);
    EXPECT_EQ(std::make_pair(int64_t(1), std::string("No operating protocol")), lastError());
    EXPECT_EQ(1003, host->reports.reports.back().code);

    // DoAdditionalAction takes no parameter.
    EXPECT_FALSE(call("DoAdditionalAction", {HostArgument()}).succeeded);
    EXPECT_EQ(113, lastError().first);
    EXPECT_EQ("", line.readAll(50));
}

TEST_F(DriverHostTest, ParameterDocumentFollowsTheLanguageAndTheThread)
{
    const std::string english = call("GetParameters", {HostArgument()}).text(0);
    EXPECT_NE(std::string::npos, english.find("<Group Caption=\"Connection parameters\">"));
    EXPECT_NE(std::string::npos, english.find("<Item Value=\"0\">No</Item>"));

    component->applyLocale(u"ru_RU");
    const std::string russianDocument = call("GetParameters", {HostArgument()}).text(0);
    const HostCall description = call("GetDescription", std::vector<HostArgument>(7));
    component->applyLocale(u"en_US");
    EXPECT_NE(std::string::npos, russianDocument.find("<Group Caption=\"Праметры связи\">"));
    EXPECT_NE(std::string::npos, russianDocument.find("<Item Value=\"0\">Нет</Item>"));
    EXPECT_NE(std::string::npos, russianDocument.find("<Item Value=\"1\">Epson</Item>"));
    EXPECT_EQ("Tarn: Дисплей покупатетя", description.text(0));

    // Texts live on the thread that started the object.
    std::string elsewhere;
    std::thread other([&] { elsewhere = host->call("GetParameters", {HostArgument()}).text(0); });
    other.join();
    EXPECT_EQ(std::string::npos, elsewhere.find("Caption=\"C"));
    EXPECT_NE(std::string::npos, elsewhere.find("<Page Caption=\"\">"));
    EXPECT_NE(std::string::npos, elsewhere.find("<Item Value=\"0\"></Item>"));
    EXPECT_NE(std::string::npos, elsewhere.find("<Item Value=\"2\">DSP800</Item>"));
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

    EXPECT_TRUE(component->startUp(&host->reports));
    EXPECT_EQ(before, openDescriptors(path));
    EXPECT_EQ(26, component->methodCount());
    EXPECT_FALSE(call("StringOutputOnCustomerDisplay", {id, "x"}).succeeded);
    EXPECT_EQ("Wrong device Id", lastError().second);
    // The new performer starts from its defaults and counts ids anew.
    configure(line, displayBytes::Firich, 866, 0);
    EXPECT_EQ("cdd#1", open());
    EXPECT_EQ("", line.readAll(50));
}

TEST_F(DriverLifetimeTest, LifetimeCallsAfterShutDownAnswerAnError)
{
    configure(line, displayBytes::Epson, 866, 0);
    const std::string id = open();
    EXPECT_EQ(before + 1, openDescriptors(path));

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
        ASSERT_EQ(reports + 1, host->reports.reports.size());
        EXPECT_EQ("Driver is not started", host->reports.reports.back().description);
    }
    const HostCall test = call("DeviceTest", {HostArgument(), HostArgument()});
    EXPECT_TRUE(test.succeeded);
    EXPECT_EQ("Test failed", test.text(0));
    EXPECT_EQ("3.0.1.6", call("Version").resultText());
    component->shutDown();
    EXPECT_EQ("", line.readAll(50));
}

TEST_F(DriverLifetimeTest, LifetimeDestroyWithoutShutDownClosesTheDevices)
{
    configure(line, displayBytes::Epson, 866, 0);
    open();
    open();
    EXPECT_EQ(before + 2, openDescriptors(path));

    host.reset();
    EXPECT_EQ(0, library().destroyObject(&component));
    EXPECT_EQ(nullptr, component);
    EXPECT_EQ(before, openDescriptors(path));
}

TEST_F(DriverHostTest, LifetimeTwoObjectsAreIndependent)
{
    IComponentBase* second = nullptr;
    library().getClassObject(u"CustomerDisplayTarn", &second);
    ASSERT_NE(nullptr, second);
    {
        HostSession other(second);
        EXPECT_EQ(0, second->methodCount());
        ASSERT_TRUE(other.start());
        EXPECT_EQ(13, second->methodCount());
        second->shutDown();
        EXPECT_FALSE(other.call("SetParameter", {"Speed", 9600}).succeeded);
        EXPECT_TRUE(set("Speed", 9600));
        EXPECT_TRUE(host->reports.reports.empty());
    }
    EXPECT_EQ(0, library().destroyObject(&second));
}

} // namespace
