/*
 * Exercises the add-in object in this process through its exported functions and through
 * HostSession, with no serial line attached. The first test drives the exports directly; the
 * fixture makes one object per test and wraps it in a HostSession that each test starts itself, so
 * state before start-up can be checked. TearDown releases the session first, then shuts down and
 * destroys the object, and skips both when a test has already destroyed it. Later tests cover
 * method registration, fixed answers, language and thread, parameter names, failed device tests
 * and calls after shut-down.
 */
#include "Velmora/Exports.h"
#include "Velmora/Velmora.h"

#include "demo/HostSession.h"
#include "demo/HostText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// The add-in object in this process, made and destroyed through the exports,
// without a serial line.

namespace
{

TEST(Exports, OfferTheClassAndMakeAndDestroyObjects)
{
    // The second call must return the very same pointer, so the class-name buffer is kept between
    // calls rather than built each time.
    const char16_t* names = GetClassNames();
    EXPECT_EQ(names, GetClassNames());
    EXPECT_EQ("CustomerDisplayTarn", utf8Text(names));
    // Every capability value, negative included, is answered with 1.
    for (int capability : {0, 1, 3, -1})
        EXPECT_EQ(1, SetPlatformCapabilities(capability));

    IComponentBase* slot = nullptr;
    // Any name, even one that is not the class name, yields an object; the returned long is that
    // object's address.
    const long address = GetClassObject(u"AnyName", &slot);
    ASSERT_NE(nullptr, slot);
    EXPECT_NE(nullptr, dynamic_cast<Velmora*>(slot));
    EXPECT_EQ(static_cast<long>(reinterpret_cast<uintptr_t>(slot)), address);
    IComponentBase* first = slot;
    // With a null name and a slot that already holds an object, the call answers 0 and leaves the
    // slot as it was.
    EXPECT_EQ(0, GetClassObject(nullptr, &slot));
    EXPECT_EQ(first, slot);
    // DestroyObject clears the slot, so a second call on the now null slot answers -1.
    EXPECT_EQ(0, DestroyObject(&slot));
    EXPECT_EQ(nullptr, slot);
    EXPECT_EQ(-1, DestroyObject(&slot));

    // A missing slot is refused, not followed.
    EXPECT_EQ(0, GetClassObject(u"CustomerDisplayTarn", nullptr));
    EXPECT_EQ(-1, DestroyObject(nullptr));
}

// One object made through GetClassObject, with a host session.
class VelmoraObject : public ::testing::Test
{
protected:
    // Start-up is left to each test, so a test can check the object before its methods are
    // registered.
    void SetUp() override
    {
        GetClassObject(u"CustomerDisplayTarn", &component);
        ASSERT_NE(nullptr, component);
        host.reset(new HostSession(component));
    }
    // The null check covers tests that destroy the object themselves and leave the slot null.
    void TearDown() override
    {
        host.reset();
        if (component) {
            component->shutDown();
            DestroyObject(&component);
        }
    }

    // Converts the host's wide text to UTF-8 so names compare against plain string literals.
    std::string methodName(long index, long alias)
    {
        return utf8Text(component->methodName(index, alias));
    }

    IComponentBase* component = nullptr;
    std::unique_ptr<HostSession> host;
};

TEST_F(VelmoraObject, RegistersItsMethodsAtStartUp)
{
    // Before start-up no method is registered, so no name resolves.
    EXPECT_EQ(0, component->methodCount());
    EXPECT_EQ(-1, component->methodIndex(u"Version"));
    ASSERT_TRUE(host->start());
    EXPECT_EQ(0, component->propertyCount());
    EXPECT_EQ(2004, component->interfaceVersion());

    struct Method
    {
        const char* name;
        const char* localName;
        long parameters;
    };
    // Each entry's position is its method index; parameters is how many records the host must
    // pass.
    const Method methods[] = {
        {"Version", "ПолучитьНомерВерсии", 0},
        {"GetLastError", "ПолучитьОшибку", 1},
        {"GetDescription", "ПолучитьОписание", 7},
        {"GetParameters", "ПолучитьПараметры", 1},
        {"SetParameter", "УстановитьПараметр", 2},
        {"Open", "Подключить", 1},
        {"Close", "Отключить", 1},
        {"DeviceTest", "ТестУстройства", 2},
        {"GetAdditionalActions", "ПолучитьДополнительныеДействия", 1},
        {"DoAdditionalAction", "ВыполнитьДополнительноеДействие", 0},
        {"StringOutputOnCustomerDisplay", "ВывестиСтрокуНаДисплейПокупателя", 2},
        {"ClearCustomerDisplay", "ОчиститьДисплейПокупателя", 1},
        {"GetOutputOptions", "ПолучитьПараметрыВывода", 3},
    };
    ASSERT_EQ(13, component->methodCount());
    for (long index = 0; index < 13; ++index) {
        const Method& m = methods[index];
        SCOPED_TRACE(m.name);
        EXPECT_EQ(index, component->methodIndex(hostText(m.name).c_str()));
        // Both the English and the local name resolve to the same index.
        EXPECT_EQ(index, component->methodIndex(hostText(m.localName).c_str()));
        EXPECT_EQ(m.name, methodName(index, 0));
        EXPECT_EQ(m.localName, methodName(index, 1));
        EXPECT_EQ(m.parameters, component->methodParameterCount(index));
        EXPECT_TRUE(component->methodHasResult(index));
    }
    // Name lookup is case-sensitive: a lower-case name finds nothing.
    EXPECT_EQ(-1, component->methodIndex(u"version"));

    // Every method has a result: none is a procedure.
    EXPECT_FALSE(component->invokeProcedure(0, nullptr, 0));
    ASSERT_EQ(1u, host->reports.reports.size());
    EXPECT_EQ("no proc-method found for index 0 ", host->reports.reports[0].description);

    // A second start-up registers them again; the names find the new set.
    ASSERT_TRUE(component->startUp(&host->reports));
    EXPECT_EQ(26, component->methodCount());
    EXPECT_EQ(13, component->methodIndex(u"Version"));
    EXPECT_EQ("3.0.1.6", host->call("Version").resultText());
}

TEST_F(VelmoraObject, NameNeedsTheMemoryManager)
{
    char16_t* name = nullptr;
    // Before start-up the name is refused and the out pointer stays null.
    EXPECT_FALSE(component->extensionName(&name));
    EXPECT_EQ(nullptr, name);
    ASSERT_TRUE(host->start());
    EXPECT_TRUE(component->extensionName(&name));
    EXPECT_EQ("CustomerDisplayTarn", utf8Text(name));
    // A null out pointer is refused even after start-up.
    EXPECT_FALSE(component->extensionName(nullptr));
}

TEST_F(VelmoraObject, ConstantAnswers)
{
    ASSERT_TRUE(host->start());
    // With no earlier error, GetLastError answers code 0 and a text record of length 0.
    const HostCall error = host->call("GetLastError", {HostArgument()});
    EXPECT_TRUE(error.succeeded);
    EXPECT_EQ(HostType::ErrorCode, error.resultType());
    EXPECT_EQ(0, error.resultValue());
    EXPECT_EQ(HostType::WideText, error.type(0));
    EXPECT_EQ(0u, error.params[0].block.length);

    const HostCall actions = host->call("GetAdditionalActions", {HostArgument()});
    // 57 is the length of the text below: 38 units for the XML declaration plus 19 for the empty
    // Actions element.
    EXPECT_EQ(57u, actions.params[0].block.length);
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Actions></Actions>", actions.text(0));
    EXPECT_TRUE(actions.resultBool());

    // The result record stays as the host passed it.
    _tVariant result = emptyRecord();
    result.type = 0x7777;
    result.int64Value = 0x1234;
    EXPECT_TRUE(component->invokeFunction(component->methodIndex(u"DoAdditionalAction"), &result, nullptr, 0));
    EXPECT_EQ(0x7777, result.type);
    EXPECT_EQ(0x1234, result.int64Value);
    // Passed one argument through HostSession, the call fails and its report carries detail code
    // 113.
    EXPECT_FALSE(host->call("DoAdditionalAction", {HostArgument()}).succeeded);
    EXPECT_EQ(113, host->reports.reports.back().detailCode);
}

TEST_F(VelmoraObject, DescriptionFollowsLanguageAndThread)
{
    ASSERT_TRUE(host->start());
    struct Case
    {
        const char16_t* locale;
        const char* name;
        const char* equipment;
    };
    // The cases show the language match is case-sensitive: "ru_RU" and "ru" give Russian texts,
    // while upper-case "RU" falls back to English, as "en_US" does.
    const Case cases[] = {
        {u"ru_RU", "Tarn: Дисплей покупатетя", "Tarn: Дисплей покупатетя"},
        {u"RU", "Tarn: Customer Display", "CustomerDisplay"},
        {u"ru", "Tarn: Дисплей покупатетя", "Tarn: Дисплей покупатетя"},
        {u"en_US", "Tarn: Customer Display", "CustomerDisplay"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf8Text(c.locale));
        component->applyLocale(c.locale);
        const HostCall description = host->call("GetDescription", std::vector<HostArgument>(7));
        EXPECT_EQ(c.name, description.text(0));
        EXPECT_EQ(c.equipment, description.text(2));
    }
    // Resets the language before the thread check, so that check does not depend on the last case.
    component->applyLocale(nullptr);

    HostCall elsewhere;
    // From another thread the call still succeeds, but every text field comes back empty while
    // field 3 and the two flags keep their values.
    std::thread other([&] { elsewhere = host->call("GetDescription", std::vector<HostArgument>(7)); });
    other.join();
    EXPECT_TRUE(elsewhere.succeeded);
    EXPECT_TRUE(elsewhere.resultBool());
    for (size_t i : {0u, 1u, 2u, 6u}) {
        EXPECT_EQ(HostType::WideText, elsewhere.type(i));
        EXPECT_EQ("", elsewhere.text(i));
    }
    EXPECT_EQ(HostType::Int32, elsewhere.type(3));
    EXPECT_EQ(1003, elsewhere.integer(3));
    EXPECT_FALSE(elsewhere.flag(4));
    EXPECT_TRUE(elsewhere.flag(5));
}

TEST_F(VelmoraObject, SetParameterByExactNameOnly)
{
    ASSERT_TRUE(host->start());
    struct Case
    {
        HostArgument name;
        HostArgument value;
        bool answer;
    };
    // Only exact names are accepted: case, a trailing space, an empty name, a number or an empty
    // record all answer false with no report. Known names answer true whatever the value, even an
    // empty record or an out-of-range number.
    const Case cases[] = {
        {"port", "ttyS0", false},
        {"Speed ", 9600, false},
        {"", 1, false},
        {HostArgument(4), 1, false},
        {HostArgument(), 1, false},
        {"EquipmentType", "anything", true},
        {"EquipmentType", HostArgument(), true},
        {"Parity", 5, true},
        {"StopBits", -1, true},
        {"Speed", 1234, true},
        {"CodeSet", 42, true},
        {"CommandSet", 7, true},
        {"Port", 12, true},
        {"Port", HostArgument(), true},
        {"DisplaySize", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.text);
        const HostCall set = host->call("SetParameter", {c.name, c.value});
        EXPECT_TRUE(set.succeeded);
        EXPECT_EQ(HostType::Bool, set.resultType());
        EXPECT_EQ(c.answer, set.resultBool());
    }
    EXPECT_TRUE(host->reports.reports.empty());

    // Display sizes 4 and -1 make the call fail with a report, while 3 was accepted above;
    // GetLastError then answers the same detail code and text.
    for (int size : {4, -1}) {
        const HostCall failed = host->call("SetParameter", {"DisplaySize", size});
        EXPECT_FALSE(failed.succeeded);
        EXPECT_EQ(HostType::Empty, failed.resultType());
        const HostReport report = host->reports.reports.back();
        EXPECT_EQ(1003, report.code);
        EXPECT_EQ("CustomerDisplayTarn", report.source);
        EXPECT_EQ("Wrong parameter: unknown display size", report.description);
        EXPECT_EQ(100, report.detailCode);
        const HostCall error = host->call("GetLastError", {HostArgument()});
        EXPECT_EQ(100, error.resultValue());
        EXPECT_EQ("Wrong parameter: unknown display size", error.text(0));
    }
}

TEST_F(VelmoraObject, SetParameterReadsTheNameByTheRecordsLength)
{
    ASSERT_TRUE(host->start());
    const long index = component->methodIndex(u"SetParameter");
    struct Case
    {
        const char16_t* units;
        uint32_t length;
        bool answer;
    };
    // Length 0 reads up to the terminator; a non-zero length reads exactly that many units, so
    // "SpeedX" cut to 5 matches while "Speed" cut to 4 does not. Null data answers false.
    const Case cases[] = {
        {u"Speed", 0, true},   // up to the terminator
        {u"SpeedX", 5, true},  // only as many units as the record says
        {u"Speed", 4, false},
        {nullptr, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // The records are built by hand so the block length can differ from the text's own length,
        // which HostSession would set.
        _tVariant params[2] = {emptyRecord(), emptyRecord()};
        params[0].type = HostType::WideText;
        params[0].block.data = const_cast<char16_t*>(c.units);
        params[0].block.length = c.length;
        params[1].type = HostType::Int32;
        params[1].int32Value = 9600;
        _tVariant result = emptyRecord();
        EXPECT_TRUE(component->invokeFunction(index, &result, params, 2));
        EXPECT_EQ(HostType::Bool, result.type);
        EXPECT_EQ(c.answer, result.boolValue);
    }
}

TEST_F(VelmoraObject, FailedDeviceTestIsAnsweredAndReported)
{
    ASSERT_TRUE(host->start());
    // Without line settings no port opens.
    const HostCall test = host->call("DeviceTest", {HostArgument(), HostArgument()});
    EXPECT_TRUE(test.succeeded);
    EXPECT_EQ(HostType::Bool, test.resultType());
    EXPECT_FALSE(test.resultBool());
    EXPECT_EQ("Test failed", test.text(0));
    EXPECT_EQ(" ", test.text(1));
    ASSERT_EQ(1u, host->reports.reports.size());
    const HostReport report = host->reports.reports[0];
    EXPECT_EQ(1003, report.code);
    EXPECT_NE(0, report.detailCode);
    const HostCall error = host->call("GetLastError", {HostArgument()});
    EXPECT_EQ(report.detailCode, error.resultValue());
    EXPECT_EQ(report.description, error.text(0));
}

TEST_F(VelmoraObject, AfterShutDownCallsAnswerAnError)
{
    ASSERT_TRUE(host->start());
    // A second shut-down is tolerated, and the methods stay registered after it.
    component->shutDown();
    component->shutDown();
    EXPECT_EQ(13, component->methodCount());
    for (const char* name : {"Open", "Close", "ClearCustomerDisplay"}) {
        SCOPED_TRACE(name);
        // Each of these calls fails with detail code 1 and the text "Driver is not started".
        EXPECT_FALSE(host->call(name, {"cdd#1"}).succeeded);
        EXPECT_EQ("Driver is not started", host->reports.reports.back().description);
        EXPECT_EQ(1, host->reports.reports.back().detailCode);
    }
    EXPECT_FALSE(host->call("SetParameter", {"Parity", 0}).succeeded);
    // DeviceTest still answers its fixed text after shut-down.
    EXPECT_EQ("Test failed", host->call("DeviceTest", {HostArgument(), HostArgument()}).text(0));
    EXPECT_EQ("Driver is not started", host->call("GetLastError", {HostArgument()}).text(0));
    // Starting again brings a new performer.
    ASSERT_TRUE(component->startUp(&host->reports));
    const HostCall set = host->call("SetParameter", {"Parity", 0});
    EXPECT_TRUE(set.succeeded);
    EXPECT_TRUE(set.resultBool());
}

TEST_F(VelmoraObject, DestroyedWithoutShutDown)
{
    ASSERT_TRUE(host->start());
    EXPECT_TRUE(host->call("SetParameter", {"Speed", 9600}).resultBool());
    host.reset();
    // Destroying a started object without shut-down succeeds and clears the slot, so TearDown then
    // skips it.
    EXPECT_EQ(0, DestroyObject(&component));
    EXPECT_EQ(nullptr, component);
}

} // namespace
