/*
 * The built library in a host written in C: loaded by path, reached through
 * its four exports, and its object through explicit tables of function
 * pointers in the slot numbers of the host's compiler. The display line is
 * read back byte for byte.
 *
 * Usage: DriverCHost LIBRARY
 */
#include "support/CHost.h"
#include "support/CHostPlatform.h"

#include <stdio.h>
#include <string.h>

typedef const char16_t* (*GetClassNamesFn)(void);
typedef long (*GetClassObjectFn)(const char16_t* name, void** object);
typedef long (*DestroyObjectFn)(void** object);
typedef int (*SetPlatformCapabilitiesFn)(int capabilities);

/* Method indices in the order the driver registers them. */
enum { Version = 0, GetLastError = 1, SetParameter = 4, Open = 5, Close = 6, StringOutput = 10,
       /* The numbers must match the driver's registration order, which the checks at the
          method-name lookups confirm. GetOutputOptions is 12, the last of the 13 methods counted
          after start-up. */
       GetOutputOptions = 12 };

/* Filled once from the object in main; every helper below reaches the object's slots through
   c.extender, so none may run before parts(object). */
static Component c;
static Connection connection;
static MemoryManager manager;

/* Clears the result before each call, so a failed call can be seen to leave it empty, as the
   refused-memory checks expect. */
static bool invoke(long method, Record* result, Record* params, long count)
{
    setEmpty(result);
    return ((InvokeFunctionFn)slot(c.extender, InvokeFunction))(c.extender, method, result, params, count);
}

/* Succeeds only when the call itself succeeds and its result has type 11 and reads true through
   recordBool. The value record is copied into the second parameter, so the caller's record is left
   as it was. */
static bool setParameter(const char16_t* name, Record* value)
{
    Record params[2];
    Record result;
    setText(&params[0], name);
    params[1] = *value;
    return invoke(SetParameter, &result, params, 2) && recordType(&result) == 11 && recordBool(&result);
}

static bool setNumber(const char16_t* name, int32_t number)
{
    Record value;
    setInt32(&value, number);
    return setParameter(name, &value);
}

/* Widens each ASCII byte to one 16-bit unit. The cast through unsigned char keeps bytes above 0x7F
   from sign-extending. The bound i + 1 < 64 stops at 63 units, so the terminating 0 always fits. */
static bool setPort(const char* ascii)
{
    char16_t name[64];
    size_t i = 0;
    for (; ascii[i] && i + 1 < 64; ++i)
        name[i] = (unsigned char)ascii[i];
    name[i] = 0;
    Record value;
    setText(&value, name);
    return setParameter(u"Port", &value);
}

/* One output on an Epson display of 20 columns: initialisation, then each
 * line after its position, padded with blanks. */
static size_t epsonOutput(unsigned char* bytes, const char* line1, const char* line2)
{
    /* The initialisation is 8 bytes, and each line adds 4 position bytes and 20 text bytes. That
       gives 8 + 2 × 24 = 56, the size checked in main; bytes must hold at least that many. */
    static const unsigned char init[] = {0x1B, 0x40, 0x1B, 0x52, 0x40, 0x1B, 0x74, 0x06};
    const char* lines[2] = {line1, line2};
    size_t n = 0;
    memcpy(bytes, init, sizeof(init));
    n += sizeof(init);
    for (int i = 0; i < 2; ++i) {
        const unsigned char position[] = {0x1F, 0x24, 0x01, (unsigned char)(i + 1)};
        memcpy(bytes + n, position, sizeof(position));
        n += sizeof(position);
        /* Blanks first, then the text over them, so a short line ends in blank padding. No
           terminating 0 is copied. */
        memset(bytes + n, ' ', 20);
        memcpy(bytes + n, lines[i], strlen(lines[i]));
        n += 20;
    }
    return n;
}

int main(int argc, char** argv)
{
    if (argc < 2) {
        printf("usage: %s LIBRARY\n", argv[0]);
        return 2;
    }
    void* library = chostLoadLibrary(argv[1]);
    CHECK(library != NULL);
    GetClassNamesFn getClassNames = (GetClassNamesFn)chostFunction(library, "GetClassNames");
    GetClassObjectFn getClassObject = (GetClassObjectFn)chostFunction(library, "GetClassObject");
    DestroyObjectFn destroyObject = (DestroyObjectFn)chostFunction(library, "DestroyObject");
    SetPlatformCapabilitiesFn setPlatformCapabilities =
        (SetPlatformCapabilitiesFn)chostFunction(library, "SetPlatformCapabilities");
    /* Returns 1 before any test runs when the library or any export could not be found. */
    if (!getClassNames || !getClassObject || !destroyObject || !setPlatformCapabilities) {
        printf("the library or one of its four exports is missing: %s\n", argv[1]);
        return 1;
    }
    if (!chostLineOpen()) {
        printf("no serial line to test on\n");
        return 1;
    }

    /* Names and counts */
    CHECK(sameText(getClassNames(), u"CustomerDisplayTarn"));
    CHECK(setPlatformCapabilities(2) == 1);
    void* object = NULL;
    getClassObject(getClassNames(), &object);
    CHECK(object != NULL);
    if (!object)
        return chostFinish("C host of the driver");
    c = parts(object);
    connectionInit(&connection);
    managerInit(&manager);

    CHECK(((LongFn)slot(c.init, InterfaceVersion))(c.init) == 2004);
    /* Before StartUp the object reports no methods; the same count is 13 once it is started. */
    CHECK(((LongFn)slot(c.extender, MethodCount))(c.extender) == 0);
    CHECK(((PointerArgFn)slot(c.init, AttachMemoryManager))(c.init, &manager));
    CHECK(((PointerArgFn)slot(c.init, StartUp))(c.init, &connection));
    CHECK(((LongFn)slot(c.extender, MethodCount))(c.extender) == 13);
    CHECK(((LongFn)slot(c.extender, PropertyCount))(c.extender) == 0);
    char16_t* extension = NULL;
    CHECK(((ExtensionNameFn)slot(c.extender, ExtensionName))(c.extender, &extension));
    CHECK(sameText(extension, u"CustomerDisplayTarn"));

    NameIndexFn methodIndex = (NameIndexFn)slot(c.extender, MethodIndex);
    NameFn methodName = (NameFn)slot(c.extender, MethodName);
    CHECK(methodIndex(c.extender, u"StringOutputOnCustomerDisplay") == StringOutput);
    CHECK(methodIndex(c.extender, u"ВывестиСтрокуНаДисплейПокупателя") == StringOutput);
    CHECK(methodIndex(c.extender, u"ПолучитьОшибку") == GetLastError);
    CHECK(methodIndex(c.extender, u"NoSuchMethod") == -1);
    CHECK(sameText(methodName(c.extender, GetOutputOptions, 0), u"GetOutputOptions"));
    CHECK(sameText(methodName(c.extender, GetOutputOptions, 1), u"ПолучитьПараметрыВывода"));
    CHECK(((IndexLongFn)slot(c.extender, MethodParameterCount))(c.extender, StringOutput) == 2);
    CHECK(((IndexLongFn)slot(c.extender, MethodParameterCount))(c.extender, GetOutputOptions) == 3);
    CHECK(((IndexBoolFn)slot(c.extender, MethodHasResult))(c.extender, Version));

    /* Version */
    Record result;
    Record params[3];
    CHECK(invoke(Version, &result, NULL, 0));
    CHECK(recordType(&result) == 22);
    CHECK(recordLength(&result) == 7);
    CHECK(sameText(recordText(&result), u"3.0.1.6"));

    /* Settings, open, and a text on the display */
    CHECK(setPort(chostLinePortName()));
    CHECK(setNumber(u"Speed", 9600));
    CHECK(setNumber(u"Parity", 0));
    CHECK(setNumber(u"StopBits", 0));
    CHECK(setNumber(u"CommandSet", 1));
    CHECK(setNumber(u"CodeSet", 866));
    CHECK(setNumber(u"DisplaySize", 0));
    setEmpty(&params[0]);
    /* Open takes one empty record and fills it with the new device id. The id is kept in device
       and passed back to later output and close calls. */
    CHECK(invoke(Open, &result, params, 1));
    CHECK(recordType(&result) == 11 && recordBool(&result));
    CHECK(recordType(&params[0]) == 22);
    CHECK(sameText(recordText(&params[0]), u"cdd#1"));
    const Record device = params[0];

    params[0] = device;
    setText(&params[1], u"Итого\n12,50");
    CHECK(invoke(StringOutput, &result, params, 2));
    CHECK(recordType(&result) == 11 && recordBool(&result));
    unsigned char expected[128];
    unsigned char received[128];
    /* The first line is given already encoded in code page 866, as the driver is expected to write
       it. */
    const size_t expectedSize = epsonOutput(expected, "\x88\xE2\xAE\xA3\xAE", "12,50");
    CHECK(expectedSize == 56);
    const size_t receivedSize = chostLineRead(received, expectedSize, 20000);
    CHECK(receivedSize == expectedSize);
    CHECK(memcmp(received, expected, expectedSize) == 0);
    /* A second read that comes back empty shows the output wrote nothing past the expected bytes. */
    CHECK(chostLineRead(received, sizeof(received), 100) == 0);
    CHECK(connection.posts == 0);

    /* A failure is posted to the host and read back through GetLastError */
    CHECK(setPort(chostMissingPortName()));
    setEmpty(&params[0]);
    CHECK(!invoke(Open, &result, params, 1));
    CHECK(connection.posts == 1);
    CHECK(connection.code == 1003);
    CHECK(sameText(connection.source, u"CustomerDisplayTarn"));
    CHECK(connection.detailCode != 0);
    CHECK(connection.description[0] != 0);
    setEmpty(&params[0]);
    /* GetLastError must return the same detail code as its result and the same description in its
       parameter as the post. */
    CHECK(invoke(GetLastError, &result, params, 1));
    CHECK(recordType(&result) == 21);
    CHECK(recordInt32(&result) == connection.detailCode);
    CHECK(recordType(&params[0]) == 22);
    CHECK(sameText(recordText(&params[0]), connection.description));

    /* A memory manager that refuses: no name, no record claiming a text it
     * lacks, and a call owing a text fails; the display works on. */
    manager.refuse = true;
    /* extension is set to a non-null pointer first, so the check below proves the failed call
       cleared it to NULL. */
    extension = connection.source;
    CHECK(!((ExtensionNameFn)slot(c.extender, ExtensionName))(c.extender, &extension));
    CHECK(extension == NULL);
    CHECK(methodName(c.extender, Version, 0) == NULL);
    const int postsBefore = connection.posts;
    CHECK(!invoke(Version, &result, NULL, 0));
    CHECK(recordType(&result) == 0 && recordLength(&result) == 0 && recordText(&result) == NULL);
    setEmpty(&params[0]);
    CHECK(!invoke(GetLastError, &result, params, 1));
    CHECK(recordType(&params[0]) == 0 && recordLength(&params[0]) == 0 && recordText(&params[0]) == NULL);
    CHECK(recordType(&result) == 0); /* a failed call leaves its result as passed */
    /* Both the Version call and the GetLastError call fail for lack of host memory, and each posts
       once, giving two new posts. */
    CHECK(connection.posts == postsBefore + 2);
    CHECK(connection.detailCode == 1);
    CHECK(sameText(connection.description, u"Host memory refused"));
    params[0] = device;
    setText(&params[1], u"Итого\n12,50");
    /* Output owes no text to the host, so it still writes the same 56 bytes while memory is
       refused. */
    CHECK(invoke(StringOutput, &result, params, 2));
    CHECK(recordType(&result) == 11 && recordBool(&result));
    CHECK(chostLineRead(received, sizeof(received), 1000) == expectedSize);
    CHECK(memcmp(received, expected, expectedSize) == 0);
    manager.refuse = false;
    CHECK(invoke(Version, &result, NULL, 0));
    CHECK(sameText(recordText(&result), u"3.0.1.6"));

    /* Records in an array are read at the record size: a wrong count is refused */
    params[0] = device;
    setText(&params[1], u"x");
    setText(&params[2], u"y");
    CHECK(!invoke(StringOutput, &result, params, 3));
    /* Four posts so far: one from the failed Open, two from refused memory, and one for this
       three-record call. */
    CHECK(connection.posts == 4);

    params[0] = device;
    CHECK(invoke(Close, &result, params, 1));
    CHECK(recordType(&result) == 11 && recordBool(&result));
    /* Closing the device must put no bytes on the line. */
    CHECK(chostLineRead(received, sizeof(received), 100) == 0);

    /* The end of the object's life */
    ((VoidFn)slot(c.init, ShutDown))(c.init);
    CHECK(destroyObject(&object) == 0);
    CHECK(object == NULL);
    CHECK(chostHostDestructorCalls == 0);

    /* The manager's blocks are freed only after the object is gone, since records it filled may
       still point into them. */
    managerFreeAll(&manager);
    chostLineClose();
    chostFreeLibrary(library);
    return chostFinish("C host of the driver");
}
