/*
 * Drives the add-in purely as a host would: through the library's exports, then by method name.
 * The tests check the export functions, a whole session under both name sets, and the exact bytes
 * for several command sets and code sets. They also cover errors reaching both the host and
 * GetLastError, parameter documents that depend on locale and thread, and two objects living side
 * by side. Tests that need a pseudo-terminal skip without one. They read back the exact bytes
 * displayBytes predicts and finally check that nothing more arrived. Host reports pile up in
 * host->reports, so counts are compared with a snapshot taken before the call under test.
 */
#include "Velmora/host/DriverHost.h"

#include "demo/HostText.h"

#include "Velmora/DisplayBytes.h"

#include <thread>

namespace
{

TEST_F(DriverHostTest, ExportsOfferOneClassAndMakeAndDestroyObjects)
{
    const char16_t* names = library().getClassNames();
    // Repeated calls give the same pointer, so the names are held by the library rather than
    // rebuilt per call.
    EXPECT_EQ(names, library().getClassNames());
    EXPECT_EQ(className, utf8Text(names));
    // Every capability value, even a negative one, answers 1.
    for (int capability : {0, 1, 2, -7})
        EXPECT_EQ(1, library().setPlatformCapabilities(capability));

    IComponentBase* slot = nullptr;
    // An unknown class name still yields an object, and the return value is that object's address
    // cast to long.
    const long address = library().getClassObject(u"NoSuchClass", &slot);
    ASSERT_NE(nullptr, slot);
    EXPECT_EQ(static_cast<long>(reinterpret_cast<uintptr_t>(slot)), address);
    IComponentBase* first = slot;
    // With the slot already filled, the known class name answers 0 and the slot keeps its first
    // object.
    EXPECT_EQ(0, library().getClassObject(u"CustomerDisplayTarn", &slot));
    EXPECT_EQ(first, slot);
    // Destroying nulls the slot; destroying again through the null slot answers -1.
    EXPECT_EQ(0, library().destroyObject(&slot));
    EXPECT_EQ(nullptr, slot);
    EXPECT_EQ(-1, library().destroyObject(&slot));

    // Internal symbols must not be reachable by name through the library.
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
    // The parameter picks the name set, and call translates every name below.
    russian = GetParam();
    Pty line;
    if (!line.isOpen())
        GTEST_SKIP() << "no pseudo-terminal";

    const HostCall version = call("Version");
    EXPECT_TRUE(version.succeeded);
    EXPECT_EQ("3.0.1.6", version.resultText());

    // Seven empty out-parameters: texts at 0 to 2, an integer at 3, flags at 4 and 5, and an empty
    // wide text at 6.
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
    // find returns 0 only when the document begins with this exact header.
    EXPECT_EQ(0u, parameters.text(0).find("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Settings>\n"));

    // Display size 0 gives 20 columns and 2 lines, as GetOutputOptions confirms below.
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
    // Exactly one byte is read, so this holds only while the Epson clear sequence is one byte
    // long.
    EXPECT_EQ(displayBytes::clear(displayBytes::Epson, 20), line.read(1));

    // The test shows its text on a connection of its own, then clears.
    const HostCall test = call("DeviceTest", {HostArgument(), HostArgument()});
    EXPECT_TRUE(test.succeeded);
    EXPECT_TRUE(test.resultBool());
    EXPECT_EQ("Test passed", test.text(0));
    EXPECT_EQ(" ", test.text(1));
    // Although the test uses its own connection, its output and clear arrive on the same line, in
    // that order.
    const std::string testBytes = displayBytes::output(displayBytes::Epson, 20, {"Hello(\"_\")!"})
        + displayBytes::clear(displayBytes::Epson, 20);
    EXPECT_EQ(testBytes, line.read(testBytes.size()));

    EXPECT_TRUE(call("Close", {id}).resultBool());
    // After Close the id is unknown: the call fails with code 1 and "Wrong device Id".
    EXPECT_FALSE(call("ClearCustomerDisplay", {id}).succeeded);
    EXPECT_EQ(std::make_pair(int64_t(1), std::string("Wrong device Id")), lastError());

    const HostCall actions = call("GetAdditionalActions", {HostArgument()});
    EXPECT_TRUE(actions.resultBool());
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Actions></Actions>", actions.text(0));

    // With no arguments the call succeeds, the result stays Empty and nothing reaches the line.
    const HostCall action = call("DoAdditionalAction");
    EXPECT_TRUE(action.succeeded);
    EXPECT_EQ(HostType::Empty, action.resultType());
    EXPECT_EQ("", line.readAll(100));
}

// false and true name the instances English and Russian.
INSTANTIATE_TEST_SUITE_P(Names, DriverSessionTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Russian" : "English";
                         });

TEST_F(DriverHostTest, ShowsTextInEveryCommandSetAndCodeSet)
{
    Pty line;
    if (!line.isOpen())
        GTEST_SKIP() << "no pseudo-terminal";
    // Each case gives command set, code set, display size, expected column count, input and
    // expected lines. Extra lines beyond two are dropped, a 30-character line is cut to 26 columns
    // at size 3, and a trailing newline yields an empty second line.
    const DisplayCase cases[] = {
        {displayBytes::Firich, 866, 0, 20, "Привет\nмир", {"\x8F\xE0\xA8\xA2\xA5\xE2", "\xAC\xA8\xE0"}},
        {displayBytes::Epson, 1251, 1, 22, "Привет\nмир", {"\xCF\xF0\xE8\xE2\xE5\xF2", "\xEC\xE8\xF0"}},
        {displayBytes::DSP800, 511258, 2, 16, "Tiếng Việt\nĐồng", {"Tieng Viet", "Dong"}},
        {displayBytes::Epson, 411258, 3, 26, "đ", {"\xF0"}},
        {displayBytes::DSP800, 866, 0, 20, "one\ntwo\nthree", {"one", "two"}},
        {displayBytes::Firich, 1251, 3, 26, "123456789012345678901234567890", {"12345678901234567890123456"}},
        {displayBytes::Epson, 866, 0, 20, "A\n", {"A", ""}},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.codeSet));
        // The same line is reconfigured and reopened for each case and closed at its end, so no
        // device stays open between cases.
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
    // No case may produce a host report.
    EXPECT_TRUE(host->reports.reports.empty());
}

TEST_F(DriverHostTest, FailuresReachTheHostAndGetLastError)
{
    Pty line;
    if (!line.isOpen())
        GTEST_SKIP() << "no pseudo-terminal";
    // A fresh object reports code 0 with an empty message.
    EXPECT_EQ(std::make_pair(int64_t(0), std::string()), lastError());

    // A port that opens no device.
    configure(line, displayBytes::Epson, 866, 3);
    EXPECT_TRUE(set("Port", missingPortName()));
    const HostCall failed = call("Open", {HostArgument()});
    EXPECT_FALSE(failed.succeeded);
    EXPECT_EQ(HostType::Empty, failed.type(0));
    // Only the failed Open has been reported so far.
    ASSERT_EQ(1u, host->reports.reports.size());
    const HostReport report = host->reports.reports[0];
    EXPECT_EQ(1003, report.code);
    EXPECT_EQ(className, report.source);
    EXPECT_NE("", report.description);
    EXPECT_EQ(std::make_pair(static_cast<int64_t>(report.detailCode), report.description), lastError());

    // A later success keeps the error.
    EXPECT_TRUE(set("Port", line.portName()));
    const std::string id = open();
    EXPECT_EQ("cdd#1", id);
    // The successful Open leaves the earlier error in place.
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
    // One argument too many fails with code 113, and nothing is written to the line.
    EXPECT_EQ(113, lastError().first);
    EXPECT_EQ("", line.readAll(50));
}

TEST_F(DriverHostTest, ParameterDocumentFollowsTheLanguageAndTheThread)
{
    const std::string english = call("GetParameters", {HostArgument()}).text(0);
    EXPECT_NE(std::string::npos, english.find("<Group Caption=\"Connection parameters\">"));
    EXPECT_NE(std::string::npos, english.find("<Item Value=\"0\">No</Item>"));

    // The locale is switched back right after the two calls, so every later call sees English
    // texts again.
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
    // host->call is used directly, so no name translation or found check applies. On this thread
    // the captions and the "0" item come out empty, while protocol names such as DSP800 are
    // unchanged.
    std::thread other([&] { elsewhere = host->call("GetParameters", {HostArgument()}).text(0); });
    other.join();
    EXPECT_EQ(std::string::npos, elsewhere.find("Caption=\"C"));
    EXPECT_NE(std::string::npos, elsewhere.find("<Page Caption=\"\">"));
    EXPECT_NE(std::string::npos, elsewhere.find("<Item Value=\"0\"></Item>"));
    EXPECT_NE(std::string::npos, elsewhere.find("<Item Value=\"2\">DSP800</Item>"));
}

TEST_F(DriverHostTest, LifetimeTwoObjectsAreIndependent)
{
    IComponentBase* second = nullptr;
    library().getClassObject(u"CustomerDisplayTarn", &second);
    ASSERT_NE(nullptr, second);
    {
        HostSession other(second);
        // Before its session starts, the object offers no methods; afterwards it offers 13.
        EXPECT_EQ(0, second->methodCount());
        ASSERT_TRUE(other.start());
        EXPECT_EQ(13, second->methodCount());
        // Once the second object is shut down its calls fail, while the first still works and its
        // host gets no report.
        second->shutDown();
        EXPECT_FALSE(other.call("SetParameter", {"Speed", 9600}).succeeded);
        EXPECT_TRUE(set("Speed", 9600));
        EXPECT_TRUE(host->reports.reports.empty());
    }
    // The second object is destroyed only after its session has left scope.
    EXPECT_EQ(0, library().destroyObject(&second));
}

} // namespace
