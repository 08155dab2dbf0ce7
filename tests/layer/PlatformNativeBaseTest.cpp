/*
 * Drives a TestAddIn only through the host-facing interfaces IInitDoneBase and
 * ILanguageExtenderBase, with the recording connection and memory manager from TestHost. Each test
 * builds the fixture, which creates the add-in and registers its methods. Tests that need the host
 * then call connect(), which runs startUp before attachMemoryManager. Failures never throw to the
 * host: they become one post each, with code 1003, the add-in's name as source and a detail code
 * and description. The most recent one also stays in lastError.
 */
#include "TestHost.h"

#include "layer/HostValues.h"
#include "layer/PlatformNativeBase.h"

#include "core/PFailure.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Incremented by TestAddIn's destructor. The lifetime test resets and reads it.
int destroyedAddIns = 0;

// A small add-in: its methods cover results, checked and unchecked
// parameters, defaults and failing handlers.
class TestAddIn : public PlatformNativeBase
{
public:
    // The name given to the base appears as the extension name and as the source of every post.
    TestAddIn()
        : PlatformNativeBase(PString("TestAddIn"))
    {
    }
    ~TestAddIn() override { ++destroyedAddIns; }

    void shutDown() override {}
    void applyLocale(const char16_t*) override {}

    // Registration order fixes the method indices that the Method enum mirrors. Adding or
    // reordering entries here must update that enum.
    void registerMethods()
    {
        // A default semantic entry means no result, so methodHasResult(Store) is false.
        const PSemanticEntry noResult;
        addMethod(PMethod(PString("Echo"),
                          PMethodSemantic({PSemanticEntry(22, false, PVariant())}, PSemanticEntry(22, true, PVariant())),
                          [](_tVariant* result, _tVariant* params, long, IMemoryManager* manager) {
                              // Copies the wide text of the first parameter into the result
                              // through the host's memory manager.
                              return setWString(result, getWString(params), manager);
                          }),
                  PString("Эхо"));
        // Both parameters use entry (3, true). A wide-text or type-0 value in the second slot is
        // rejected with detail 103 before the handler runs.
        addMethod(PMethod(PString("Sum"),
                          PMethodSemantic({PSemanticEntry(3, true, PVariant()), PSemanticEntry(3, true, PVariant())},
                                          PSemanticEntry(3, true, PVariant())),
                          [](_tVariant* result, _tVariant* params, long, IMemoryManager*) {
                              // Writes the result record directly, so no memory manager is needed.
                              result->type = 3;
                              result->int32Value = params[0].int32Value + params[1].int32Value;
                              return true;
                          }),
                  PString("Сумма"));
        // The parameter entry (22, 0, 5, true) accepts the three-unit "abc" but rejects the
        // six-unit "abcdef" with detail 104.
        addMethod(PMethod(PString("Store"),
                          PMethodSemantic({PSemanticEntry(22, 0, 5, true, PVariant())}, noResult),
                          [this](_tVariant* result, _tVariant* params, long, IMemoryManager* manager) {
                              stored = getWString(params);
                              // Records what the layer passed in. The tests expect a null result
                              // for a procedure call and the attached manager.
                              storeResult = result;
                              storeManager = manager;
                              // The procedure test still expects invokeProcedure(Store) to answer
                              // true, so this return value is not what the host sees.
                              return false;
                          }),
                  PString("Запомнить"));
        addMethod(PMethod(PString("Fail"), PMethodSemantic(),
                          [](_tVariant*, _tVariant*, long, IMemoryManager*) -> bool {
                              // The code and formatted message reach the host as detail code 200
                              // and description "device cdd#1 no opened".
                              raiseError(200, PString::format("device %s no opened", "cdd#1"));
                          }),
                  PString("Сбой"));
        addMethod(PMethod(PString("Crash"), PMethodSemantic({}, PSemanticEntry(11, true, PVariant())),
                          [](_tVariant*, _tVariant*, long, IMemoryManager*) -> bool {
                              // An exception that is not a PError is expected to be caught and
                              // posted with detail 1 and an empty description.
                              throw std::runtime_error("not a PError");
                          }),
                  PString("Авария"));
        // Only the second parameter carries a default ("dflt"). The first has none, which the
        // defaults test checks.
        addMethod(PMethod(PString("Defaulted"),
                          PMethodSemantic({PSemanticEntry(3, false, PVariant()),
                                           PSemanticEntry(22, false, PVariant(std::wstring(L"dflt")))},
                                          noResult),
                          [](_tVariant*, _tVariant*, long, IMemoryManager*) { return true; }),
                  PString("СУмолчанием"));
        // Registered but without a callback. It occupies index 6, yet every call on that index
        // reports "no method found".
        addMethod(PMethod(PString("NoCallback"), PMethodSemantic(), PMethodCallback()), PString("БезВызова"));
    }

    std::wstring stored;
    // Starts as a non-null sentinel, so a null afterwards proves the layer passed null rather than
    // leaving it untouched.
    _tVariant* storeResult = reinterpret_cast<_tVariant*>(1);
    IMemoryManager* storeManager = nullptr;
};

// Mirrors the registration order in registerMethods. MethodCount is 7, the first index past the
// end.
enum Method
{
    Echo,
    Sum,
    Store,
    Fail,
    Crash,
    Defaulted,
    NoCallback,
    MethodCount
};

_tVariant intRecord(int32_t value)
{
    // Zeroing first keeps the unused bytes of the record predictable before type 3 and the value
    // are set.
    _tVariant record = markedRecord(0);
    record.type = 3;
    record.int32Value = value;
    return record;
}

class PlatformNativeBaseTest : public ::testing::Test
{
protected:
    // Members are initialised in declaration order, and addIn, component, init and extender are
    // declared in that order. Each pointer is therefore converted from the one before it only
    // after that one is set.
    PlatformNativeBaseTest()
        : addIn(new TestAddIn)
        , component(addIn)
        , init(component)
        , extender(component)
    {
        addIn->registerMethods();
    }
    // Deletes through the component interface, so TestAddIn's destructor must be reachable
    // virtually.
    ~PlatformNativeBaseTest() override { delete component; }

    void connect()
    {
        init->startUp(&connection);
        init->attachMemoryManager(&manager);
    }

    // A null name becomes "<null>", so a failed lookup shows as a mismatch instead of constructing
    // a string from null.
    std::u16string methodName(long index, long alias)
    {
        const char16_t* name = extender->methodName(index, alias);
        return name ? std::u16string(name) : std::u16string(u"<null>");
    }

    // The one post since the last look, as (detail code, description).
    void expectOnePost(long detailCode, const std::u16string& description)
    {
        // ASSERT stops the helper when the count is wrong. Clearing afterwards lets the next
        // expectation count only fresh posts.
        ASSERT_EQ(1u, connection.posts.size());
        const PostedError& post = connection.posts[0];
        EXPECT_EQ(1003, post.code);
        EXPECT_EQ(std::u16string(u"TestAddIn"), post.source);
        EXPECT_EQ(detailCode, post.detailCode);
        EXPECT_EQ(description, post.description);
        connection.posts.clear();
    }

    RecordingConnection connection;
    RecordingMemoryManager manager;
    TestAddIn* addIn;
    IComponentBase* component;
    IInitDoneBase* init;
    ILanguageExtenderBase* extender;
};

} // namespace

TEST_F(PlatformNativeBaseTest, HandsOverAndVersion)
{
    // The version is the same before and after startUp.
    EXPECT_EQ(2004, init->interfaceVersion());
    // A null connection is refused, and so later is a null memory manager.
    EXPECT_FALSE(init->startUp(nullptr));
    EXPECT_TRUE(init->startUp(&connection));
    EXPECT_FALSE(init->attachMemoryManager(nullptr));
    EXPECT_TRUE(init->attachMemoryManager(&manager));
    EXPECT_EQ(2004, init->interfaceVersion());
}

TEST_F(PlatformNativeBaseTest, ExtensionNameNeedsAMemoryManager)
{
    // 0x10 is only a recognisable pointer value and is never dereferenced. It checks that a failed
    // call leaves the out-parameter alone.
    char16_t* marker = reinterpret_cast<char16_t*>(0x10);
    char16_t* name = marker;
    EXPECT_FALSE(extender->extensionName(&name));
    EXPECT_EQ(marker, name);

    connect();
    EXPECT_TRUE(extender->extensionName(&name));
    EXPECT_EQ(std::u16string(u"TestAddIn"), std::u16string(name));
    EXPECT_FALSE(extender->extensionName(nullptr));

    // A name the host's memory manager refused is no name: no success.
    manager.refuse = true;
    // Whether the refusing manager left the out-pointer null or wrote a stray pointer, the name
    // must come back null.
    for (void* stray : {static_cast<void*>(nullptr), static_cast<void*>(marker)}) {
        manager.strayOnRefusal = stray;
        name = marker;
        EXPECT_FALSE(extender->extensionName(&name));
        EXPECT_EQ(nullptr, name);
    }
}

TEST_F(PlatformNativeBaseTest, RefusedMemoryGivesNoNameAndNoDefaultText)
{
    connect();
    manager.refuse = true;
    EXPECT_EQ(nullptr, extender->methodName(Echo, 0));
    EXPECT_EQ(nullptr, extender->methodName(Echo, 1));

    // markedRecord fills every byte with 0xAB. After the refused default, type, data and length
    // must all be reset to zero.
    _tVariant value = markedRecord();
    EXPECT_FALSE(extender->methodParameterDefault(Defaulted, 1, &value));
    EXPECT_EQ(0, value.type);
    EXPECT_EQ(nullptr, value.block.data);
    EXPECT_EQ(0u, value.block.length);
    // A refusal by the memory manager is not posted as an error.
    EXPECT_TRUE(connection.posts.empty());
}

TEST_F(PlatformNativeBaseTest, NamesCountsAndIndices)
{
    connect();
    EXPECT_EQ(MethodCount, extender->methodCount());
    EXPECT_EQ(0, extender->propertyCount());
    EXPECT_EQ(u"Echo", methodName(Echo, 0));
    EXPECT_EQ(u"Эхо", methodName(Echo, 1));
    // Alias -5 selects the local name just as 1 does.
    EXPECT_EQ(u"Сумма", methodName(Sum, -5));
    EXPECT_EQ(Sum, extender->methodIndex(u"Sum"));
    EXPECT_EQ(Sum, extender->methodIndex(u"Сумма"));
    // Host lookups are also exact: lowercase "sum" misses, and the callback-less entry and a null
    // name both give -1.
    EXPECT_EQ(-1, extender->methodIndex(u"sum"));
    EXPECT_EQ(-1, extender->methodIndex(u"NoCallback"));
    EXPECT_EQ(-1, extender->methodIndex(nullptr));
    EXPECT_EQ(-1, extender->propertyIndex(u"Anything"));
    EXPECT_EQ(-1, extender->propertyIndex(nullptr));
    EXPECT_TRUE(connection.posts.empty());
    // Lookups that miss set no lastError.
    EXPECT_EQ(0, addIn->lastError().code());
}

TEST_F(PlatformNativeBaseTest, EmptyLocalNameIsATerminatorOnly)
{
    // Added after registerMethods, so it sits at index MethodCount (7).
    addIn->addMethod(PMethod(PString("Bare"), PMethodSemantic(),
                             [](_tVariant*, _tVariant*, long, IMemoryManager*) { return true; }),
                     PString());
    connect();
    // An empty local name comes back as an empty string, not null.
    EXPECT_EQ(u"", methodName(MethodCount, 1));
}

// With a connection but no memory manager, names are null, nothing is posted and lastError stays
// 0.
TEST_F(PlatformNativeBaseTest, WithoutMemoryManagerNamesAreNullWithoutReport)
{
    init->startUp(&connection);
    EXPECT_EQ(nullptr, extender->methodName(Echo, 0));
    EXPECT_TRUE(connection.posts.empty());
    EXPECT_EQ(0, addIn->lastError().code());
}

TEST_F(PlatformNativeBaseTest, InvalidMethodIndexReportsItsNumber)
{
    connect();
    struct Case
    {
        long index;
        std::u16string message;
    };
    // Index 7 is past the end, -1 is negative and 6 is the entry without a callback. All three
    // produce the same message with the index as given.
    const Case cases[] = {
        {MethodCount, u"no method found for index 7"},
        {-1, u"no method found for index -1"},
        {NoCallback, u"no method found for index 6"},
    };
    // Every index-taking call posts exactly once, with detail 1, before the next call.
    for (const Case& c : cases) {
        EXPECT_EQ(nullptr, extender->methodName(c.index, 1));
        expectOnePost(1, c.message);
        EXPECT_EQ(-1, extender->methodParameterCount(c.index));
        expectOnePost(1, c.message);
        EXPECT_FALSE(extender->methodHasResult(c.index));
        expectOnePost(1, c.message);
        _tVariant value = markedRecord();
        EXPECT_FALSE(extender->methodParameterDefault(c.index, 0, &value));
        EXPECT_EQ(0, value.type);
        expectOnePost(1, c.message);
        EXPECT_FALSE(extender->invokeProcedure(c.index, nullptr, 0));
        expectOnePost(1, c.message);
        _tVariant result = markedRecord();
        EXPECT_FALSE(extender->invokeFunction(c.index, &result, nullptr, 0));
        expectOnePost(1, c.message);
    }
    // lastError holds the detail code of the last report.
    EXPECT_EQ(1, addIn->lastError().code());
}

TEST_F(PlatformNativeBaseTest, InvalidPropertyIndexReportsItsNumber)
{
    connect();
    _tVariant value = markedRecord();
    // No properties are registered, so any index, including 0, is invalid. The message says "prop"
    // rather than "method".
    EXPECT_EQ(nullptr, extender->propertyName(0, 0));
    expectOnePost(1, u"no prop found for index 0");
    EXPECT_FALSE(extender->readProperty(3, &value));
    expectOnePost(1, u"no prop found for index 3");
    EXPECT_FALSE(extender->writeProperty(3, &value));
    expectOnePost(1, u"no prop found for index 3");
    EXPECT_FALSE(extender->propertyReadable(-2));
    expectOnePost(1, u"no prop found for index -2");
    EXPECT_FALSE(extender->propertyWritable(-2));
    expectOnePost(1, u"no prop found for index -2");
}

TEST_F(PlatformNativeBaseTest, ParameterCountsResultsAndDefaults)
{
    connect();
    EXPECT_EQ(1, extender->methodParameterCount(Echo));
    EXPECT_EQ(2, extender->methodParameterCount(Sum));
    EXPECT_EQ(0, extender->methodParameterCount(Fail));
    EXPECT_TRUE(extender->methodHasResult(Echo));
    EXPECT_FALSE(extender->methodHasResult(Store));

    _tVariant value = markedRecord();
    // For the parameter with a default, the call answers false yet fills the record with type 22
    // and the text "dflt".
    EXPECT_FALSE(extender->methodParameterDefault(Defaulted, 1, &value));
    EXPECT_EQ(22, value.type);
    EXPECT_EQ(std::wstring(L"dflt"), getWString(&value));

    // Parameter 0 has no default, and 2 and -1 are out of range. Each leaves type 0 without any
    // post.
    for (long parameter : {0L, 2L, -1L}) {
        value = markedRecord();
        EXPECT_FALSE(extender->methodParameterDefault(Defaulted, parameter, &value));
        EXPECT_EQ(0, value.type) << parameter;
    }
    EXPECT_TRUE(connection.posts.empty());
}

TEST_F(PlatformNativeBaseTest, InvokeFunctionRunsTheHandler)
{
    connect();
    const std::u16string text = u"Привет";
    // The record points into text, which must stay alive while param is used.
    _tVariant param = wideTextRecord(text);
    _tVariant result = markedRecord();
    EXPECT_TRUE(extender->invokeFunction(Echo, &result, &param, 1));
    EXPECT_EQ(std::wstring(L"Привет"), getWString(&result));

    // 2 + 40 gives 42 in a type-3 result.
    _tVariant numbers[2] = {intRecord(2), intRecord(40)};
    EXPECT_TRUE(extender->invokeFunction(Sum, &result, numbers, 2));
    EXPECT_EQ(3, result.type);
    EXPECT_EQ(42, result.int32Value);
    EXPECT_TRUE(connection.posts.empty());
}

TEST_F(PlatformNativeBaseTest, InvokeProcedureRunsWithoutResultRecord)
{
    connect();
    const std::u16string text = u"abc";
    _tVariant param = wideTextRecord(text);
    EXPECT_TRUE(extender->invokeProcedure(Store, &param, 1));
    EXPECT_EQ(std::wstring(L"abc"), addIn->stored);
    EXPECT_EQ(nullptr, addIn->storeResult);
    EXPECT_EQ(&manager, addIn->storeManager);

    // Echo has a result, so a procedure call on it is rejected. Its message ends with a space
    // after the index.
    EXPECT_FALSE(extender->invokeProcedure(Echo, &param, 1));
    expectOnePost(1, u"no proc-method found for index 0 ");
}

TEST_F(PlatformNativeBaseTest, CallChecksBecomeReports)
{
    connect();
    const std::u16string longText = u"abcdef";
    _tVariant param = wideTextRecord(longText);
    _tVariant result = markedRecord();
    _tVariant numbers[2] = {intRecord(1), intRecord(2)};

    // A null result record for a function gives detail 112 with an empty description.
    EXPECT_FALSE(extender->invokeFunction(Echo, nullptr, &param, 1));
    expectOnePost(112, u"");
    // One parameter where two are declared, or a null parameter array with count 2, both give
    // detail 113.
    EXPECT_FALSE(extender->invokeFunction(Sum, &result, numbers, 1));
    expectOnePost(113, u"");
    EXPECT_FALSE(extender->invokeFunction(Sum, &result, nullptr, 2));
    expectOnePost(113, u"");
    // The second slot now holds wide text where type 3 is checked. The report names index 1 and
    // gives detail 103.
    numbers[1] = param;
    EXPECT_FALSE(extender->invokeFunction(Sum, &result, numbers, 2));
    expectOnePost(103, u"Parameter index 1 failed with error: ");
    numbers[1].type = 0;
    EXPECT_FALSE(extender->invokeFunction(Sum, &result, numbers, 2));
    expectOnePost(103, u"Parameter index 1 failed with error: ");
    // The six-unit text exceeds Store's parameter entry and gives detail 104. The handler never
    // runs, so stored stays empty.
    EXPECT_FALSE(extender->invokeProcedure(Store, &param, 1));
    expectOnePost(104, u"Parameter index 0 failed with error: ");
    EXPECT_EQ(std::wstring(), addIn->stored);
}

TEST_F(PlatformNativeBaseTest, HandlerFailuresBecomeReports)
{
    connect();
    EXPECT_FALSE(extender->invokeProcedure(Fail, nullptr, 0));
    expectOnePost(200, u"device cdd#1 no opened");

    _tVariant result = markedRecord();
    bool answer = true;
    // A foreign exception must not reach the host. The call answers false instead.
    EXPECT_NO_THROW(answer = extender->invokeFunction(Crash, &result, nullptr, 0));
    EXPECT_FALSE(answer);
    expectOnePost(1, u"");
}

TEST_F(PlatformNativeBaseTest, LastErrorStaysAfterASuccess)
{
    connect();
    EXPECT_FALSE(extender->invokeProcedure(Fail, nullptr, 0));
    _tVariant numbers[2] = {intRecord(1), intRecord(2)};
    _tVariant result = markedRecord();
    // A later success does not clear the earlier failure in lastError.
    EXPECT_TRUE(extender->invokeFunction(Sum, &result, numbers, 2));
    EXPECT_EQ(200, addIn->lastError().code());
    EXPECT_EQ(PString("device cdd#1 no opened"), addIn->lastError().message());
}

TEST_F(PlatformNativeBaseTest, NothingPostedBeforeStartUp)
{
    // Only the memory manager is attached, so errors are kept in lastError but have nowhere to be
    // posted.
    init->attachMemoryManager(&manager);
    EXPECT_FALSE(extender->invokeProcedure(Fail, nullptr, 0));
    EXPECT_EQ(200, addIn->lastError().code());
    // A refused startUp installs no connection, so the following failure still posts nothing.
    EXPECT_FALSE(init->startUp(nullptr));
    EXPECT_EQ(nullptr, extender->methodName(99, 0));
    EXPECT_EQ(1, addIn->lastError().code());
    EXPECT_TRUE(connection.posts.empty());

    // Once a connection is installed, reports reach it again.
    init->startUp(&connection);
    EXPECT_EQ(nullptr, extender->methodName(99, 0));
    expectOnePost(1, u"no method found for index 99");
}

TEST_F(PlatformNativeBaseTest, ReportErrorKeepsAndPosts)
{
    // reportError keeps the error even with no connection, and posts only once one exists.
    const PError error(100, PString("Bad xml"), PString("f"), PString(), 3);
    addIn->reportError(1003, PString("Source"), error);
    EXPECT_EQ(100, addIn->lastError().code());
    EXPECT_TRUE(connection.posts.empty());

    init->startUp(&connection);
    addIn->reportError(1003, PString("Other"), PError(5, PString("x"), PString(), PString(), 0));
    ASSERT_EQ(1u, connection.posts.size());
    EXPECT_EQ(u"Other", connection.posts[0].source);
    EXPECT_EQ(5, connection.posts[0].detailCode);

    // setLastError replaces the stored error without posting.
    addIn->setLastError(PError());
    EXPECT_EQ(0, addIn->lastError().code());
    EXPECT_EQ(1u, connection.posts.size());

#ifndef _WIN32
    // Characters above U+FFFF reach the host as their low 16 bits.
    addIn->reportError(1003, PString(std::wstring(1, static_cast<wchar_t>(0x1F600))),
                       PError(1, PString(std::wstring(L"a") + static_cast<wchar_t>(0x10041)), PString(), PString(), 0));
    // U+1F600 becomes 0x1F600 & 0xFFFF = 0xF600, and U+10041 becomes 0x0041, the letter "A", so
    // "a" plus it reads "aA".
    ASSERT_EQ(2u, connection.posts.size());
    EXPECT_EQ(std::u16string(1, static_cast<char16_t>(0xF600)), connection.posts[1].source);
    EXPECT_EQ(std::u16string(u"aA"), connection.posts[1].description);
#endif
}

TEST_F(PlatformNativeBaseTest, HostFailuresDoNotEscape)
{
    connect();
    // The connection records the post and then throws. The exception is contained, the answer is
    // false and lastError is still 200.
    connection.fail = true;
    bool answer = true;
    EXPECT_NO_THROW(answer = extender->invokeProcedure(Fail, nullptr, 0));
    EXPECT_FALSE(answer);
    EXPECT_EQ(1u, connection.posts.size());
    EXPECT_EQ(200, addIn->lastError().code());
    connection.fail = false;
    connection.posts.clear();

    // Allocation now throws. methodName contains it, returns null and posts detail 1 with an empty
    // description.
    manager.fail = true;
    const char16_t* name = u"x";
    EXPECT_NO_THROW(name = extender->methodName(Echo, 0));
    EXPECT_EQ(nullptr, name);
    expectOnePost(1, u"");

    char16_t* extension = nullptr;
    EXPECT_NO_THROW(answer = extender->extensionName(&extension));
    EXPECT_FALSE(answer);
}

TEST_F(PlatformNativeBaseTest, EachCallGetsTheManagerOnItsOwnCopy)
{
    connect();
    const std::u16string text = u"a";
    _tVariant param = wideTextRecord(text);
    EXPECT_TRUE(extender->invokeProcedure(Store, &param, 1));
    EXPECT_EQ(&manager, addIn->storeManager);
    // Calling the registered method directly with a null manager shows that the handler received
    // null. The manager the interface supplied was therefore not stored in the entry.
    addIn->methodAt(Store).call(nullptr, &param, 1);
    EXPECT_EQ(nullptr, addIn->storeManager);
}

TEST_F(PlatformNativeBaseTest, PropertiesThroughTheInterface)
{
    int written = 0;
    // Speed has entry (3, true), a getter that answers with text and a setter that records the
    // integer written.
    addIn->addProperty(PProperty(PString("Speed"), PSemanticEntry(3, true, PVariant()),
                                 [](_tVariant* out, IMemoryManager* m) {
                                     // The comma operator discards setWString's answer, so this
                                     // getter always reports success.
                                     return setWString(out, L"9600", m), true;
                                 },
                                 [&](_tVariant* value) {
                                     // Captures written by reference. The setter is only called
                                     // inside this test body, while written is alive.
                                     written = value->int32Value;
                                     return true;
                                 },
                                 PPropertyNotifier()),
                       PString("Скорость"));
    // No setter, so the property is not writable, and its getter always fails.
    addIn->addProperty(PProperty(PString("ReadOnly"), PSemanticEntry(3, false, PVariant()),
                                 [](_tVariant*, IMemoryManager*) { return false; }, PPropertySetter(),
                                 PPropertyNotifier()),
                       PString("Чтение"));
    connect();
    EXPECT_EQ(2, extender->propertyCount());
    EXPECT_EQ(0, extender->propertyIndex(u"Скорость"));
    const char16_t* alias = extender->propertyName(0, 1);
    ASSERT_NE(nullptr, alias);
    EXPECT_EQ(std::u16string(u"Скорость"), std::u16string(alias));
    EXPECT_TRUE(extender->propertyReadable(0));
    EXPECT_TRUE(extender->propertyWritable(0));
    EXPECT_FALSE(extender->propertyWritable(1));

    _tVariant value = markedRecord();
    EXPECT_TRUE(extender->readProperty(0, &value));
    EXPECT_EQ(std::wstring(L"9600"), getWString(&value));

    value = intRecord(19200);
    EXPECT_TRUE(extender->writeProperty(0, &value));
    EXPECT_EQ(19200, written);
    // Type 8 does not match Speed's checked type 3, so the write is rejected with detail 103.
    value.type = 8;
    EXPECT_FALSE(extender->writeProperty(0, &value));
    expectOnePost(103, u"");

    // A failing getter and a missing setter produce no post. lastError still shows the earlier
    // 103.
    EXPECT_FALSE(extender->readProperty(1, &value));
    EXPECT_FALSE(extender->writeProperty(1, &value));
    EXPECT_TRUE(connection.posts.empty());
    EXPECT_EQ(103, addIn->lastError().code());

    // A null output record for a read gives detail 101.
    EXPECT_FALSE(extender->readProperty(0, nullptr));
    expectOnePost(101, u"");
}

TEST(PlatformNativeBaseLifetime, DeletedThroughTheComponentPointer)
{
    destroyedAddIns = 0;
    // Deleted through the interface pointer, the add-in's destructor must run exactly once.
    IComponentBase* component = new TestAddIn;
    delete component;
    EXPECT_EQ(1, destroyedAddIns);
}
