/*
 * Gives each test one add-in object made through the library's exports, with a started host
 * session around it, and routes every method call by name. SetUp loads the library, makes the
 * object, wraps it in a HostSession and starts it. TearDown undoes this in reverse order. call
 * maps each English name to its Russian name when `russian` is set, so set, configure, open and
 * lastError serve both name sets.
 */
#include "Velmora/host/DriverHost.h"
#include "Velmora/host/LibraryFile.h"

DriverLibrary& library()
{
    // A function-local static, loaded on first use and kept for the whole process, so every test
    // shares one load.
    static DriverLibrary loaded(libraryFile());
    return loaded;
}

const char* const className = "CustomerDisplayTarn";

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

void DriverHostTest::SetUp()
{
    ASSERT_TRUE(library().isLoaded()) << library().error();
    // The class-names string itself is passed as the class name.
    library().getClassObject(library().getClassNames(), &component);
    ASSERT_NE(nullptr, component);
    // The session wraps the object and must start before any method is called.
    host.reset(new HostSession(component));
    ASSERT_TRUE(host->start());
}

void DriverHostTest::TearDown()
{
    // If SetUp failed before an object was made, component is null and nothing is torn down.
    // Otherwise the object is shut down before the session is dropped, and destroyed last;
    // destroyObject clears component and answers 0.
    if (component) {
        component->shutDown();
        host.reset();
        EXPECT_EQ(0, library().destroyObject(&component));
    }
}

HostCall DriverHostTest::call(const std::string& name, const std::vector<HostArgument>& arguments)
{
    // `at` throws for a name missing from the map, so a Russian run accepts only the thirteen
    // listed names.
    const std::string used = russian ? russianNames().at(name) : name;
    HostCall result = host->call(used, arguments);
    // `found` says only that the name resolved; whether the method succeeded is left to the
    // caller.
    EXPECT_TRUE(result.found) << used;
    return result;
}

bool DriverHostTest::set(const std::string& name, const HostArgument& value)
{
    const HostCall result = call("SetParameter", {name, value});
    // True only when the call succeeded and the driver answered true.
    return result.succeeded && result.resultBool();
}

void DriverHostTest::configure(const Pty& line, int commandSet, int codeSet, int displaySize)
{
    // The speed is fixed at 9600, and parity and stop bits at 0; each setting is checked on its
    // own so a failure points at it.
    EXPECT_TRUE(set("Port", line.portName()));
    EXPECT_TRUE(set("Speed", 9600));
    EXPECT_TRUE(set("Parity", 0));
    EXPECT_TRUE(set("StopBits", 0));
    EXPECT_TRUE(set("CommandSet", commandSet));
    EXPECT_TRUE(set("CodeSet", codeSet));
    EXPECT_TRUE(set("DisplaySize", displaySize));
    EXPECT_TRUE(set("EquipmentType", "CustomerDisplay"));
}

std::string DriverHostTest::open()
{
    const HostCall opened = call("Open", {HostArgument()});
    EXPECT_TRUE(opened.succeeded);
    EXPECT_TRUE(opened.resultBool());
    // The id comes back in the first out-parameter, for example "cdd#1" on a fresh object.
    return opened.text(0);
}

std::pair<int64_t, std::string> DriverHostTest::lastError()
{
    const HostCall error = call("GetLastError", {HostArgument()});
    EXPECT_TRUE(error.succeeded);
    EXPECT_EQ(HostType::ErrorCode, error.resultType());
    // The code comes from the result value and the message from the first parameter.
    return {error.resultValue(), error.text(0)};
}
