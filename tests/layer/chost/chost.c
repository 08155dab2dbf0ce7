/*
 * A host written in C: it has no virtual tables of its own and reaches the
 * add-in object through explicit tables of function pointers, in the slot
 * numbers of the host's compiler. A virtual destructor is one slot on
 * Windows (a deleting destructor taking flags) and two slots with g++
 * (complete, deleting). `this` is the first argument in both ABIs.
 * The host serves postError and allocate the same way.
 */
#include <stdbool.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <uchar.h>

typedef void (*Slot)(void);

#ifdef _WIN32
enum { DestructorSlots = 1 };
#else
enum { DestructorSlots = 2 };
#endif

/* The host's value record. */
#if defined(_WIN64)
enum { RecordSize = 48, LengthOffset = 8, TypeOffset = 44 };
#elif defined(__LP64__)
enum { RecordSize = 64, LengthOffset = 8, TypeOffset = 60 };
#else
enum { RecordSize = 52, LengthOffset = 4, TypeOffset = 48 };
#endif

typedef struct Record
{
    unsigned char bytes[RecordSize];
} Record;

/* Slots after the destructor. */
enum { StartUp, AttachMemoryManager, InterfaceVersion, ShutDown };
enum {
    ExtensionName, PropertyCount, PropertyIndex, PropertyName, ReadProperty, WriteProperty,
    PropertyReadable, PropertyWritable, MethodCount, MethodIndex, MethodName, MethodParameterCount,
    MethodParameterDefault, MethodHasResult, InvokeProcedure, InvokeFunction
};
enum { ApplyLocale };

typedef bool (*PointerArgFn)(void* self, void* argument);
typedef long (*LongFn)(void* self);
typedef void (*VoidFn)(void* self);
typedef bool (*ExtensionNameFn)(void* self, char16_t** name);
typedef long (*NameIndexFn)(void* self, const char16_t* name);
typedef char16_t* (*NameFn)(void* self, long index, long alias);
typedef long (*IndexLongFn)(void* self, long index);
typedef bool (*IndexBoolFn)(void* self, long index);
typedef bool (*InvokeProcedureFn)(void* self, long index, Record* params, long count);
typedef bool (*InvokeFunctionFn)(void* self, long index, Record* result, Record* params, long count);
typedef void (*ApplyLocaleFn)(void* self, const char16_t* locale);
typedef void* (*DeletingDestructorFn)(void* self, unsigned int flags);

/* From the test add-in (C++). */
void* chostCreateAddIn(void);
void chostDeleteAddIn(void* component);
int chostDestroyedCount(void);
int chostShutDownCount(void);
int chostLocaleIsRussian(void);

static int failures;

static void check(bool ok, const char* what, int line)
{
    if (!ok) {
        ++failures;
        printf("FAILED line %d: %s\n", line, what);
    }
}
#define CHECK(condition) check((condition), #condition, __LINE__)

static bool sameText(const char16_t* a, const char16_t* b)
{
    if (!a || !b)
        return false;
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

/* ---- Host services served to the add-in ---- */

typedef struct Connection
{
    Slot* table;
    int posts;
    unsigned short code;
    long detailCode;
    char16_t source[64];
    char16_t description[128];
} Connection;

typedef struct MemoryManager
{
    Slot* table;
    int allocations;
    unsigned long lastBytes;
    void* blocks[64];
} MemoryManager;

static int hostDestructorCalls;

static void copyText(char16_t* target, const char16_t* source, size_t capacity)
{
    size_t i = 0;
    for (; source && source[i] && i + 1 < capacity; ++i)
        target[i] = source[i];
    target[i] = 0;
}

static bool connectionPostError(void* self, unsigned short code, const char16_t* source,
                                const char16_t* description, long detailCode)
{
    Connection* connection = (Connection*)self;
    ++connection->posts;
    connection->code = code;
    connection->detailCode = detailCode;
    copyText(connection->source, source, 64);
    copyText(connection->description, description, 128);
    return true;
}

static bool managerAllocate(void* self, void** out, unsigned long bytes)
{
    MemoryManager* manager = (MemoryManager*)self;
    if (manager->allocations >= 64)
        return false;
    *out = malloc(bytes ? bytes : 1);
    manager->blocks[manager->allocations++] = *out;
    manager->lastBytes = bytes;
    return true;
}

#ifdef _WIN32
static void* hostDeletingDestructor(void* self, unsigned int flags)
{
    (void)flags;
    ++hostDestructorCalls;
    return self;
}
#else
static void hostDestructor(void* self)
{
    (void)self;
    ++hostDestructorCalls;
}
#endif

static Slot connectionTable[DestructorSlots + 1];
static Slot managerTable[DestructorSlots + 1];

static void buildHostTables(void)
{
    for (int i = 0; i < DestructorSlots; ++i) {
#ifdef _WIN32
        connectionTable[i] = (Slot)hostDeletingDestructor;
        managerTable[i] = (Slot)hostDeletingDestructor;
#else
        connectionTable[i] = (Slot)hostDestructor;
        managerTable[i] = (Slot)hostDestructor;
#endif
    }
    connectionTable[DestructorSlots] = (Slot)connectionPostError;
    managerTable[DestructorSlots] = (Slot)managerAllocate;
}

/* ---- The add-in object, part by part ---- */

typedef struct Component
{
    void* init;     /* IInitDoneBase part: the object's start */
    void* extender; /* ILanguageExtenderBase part */
    void* locale;   /* LocaleBase part */
} Component;

static Component parts(void* object)
{
    Component c;
    c.init = object;
    c.extender = (char*)object + sizeof(void*);
    c.locale = (char*)object + 2 * sizeof(void*);
    return c;
}

static Slot slot(void* part, int operation)
{
    Slot* table = *(Slot**)part;
    return table[DestructorSlots + operation];
}

/* Destroys the object through the destructor slot of one of its parts. */
static void destroyThrough(void* part)
{
    Slot* table = *(Slot**)part;
#ifdef _WIN32
    ((DeletingDestructorFn)table[0])(part, 1);
#else
    ((VoidFn)table[1])(part);
#endif
}

/* ---- Records ---- */

static uint16_t recordType(const Record* r)
{
    uint16_t type;
    memcpy(&type, r->bytes + TypeOffset, sizeof(type));
    return type;
}

static uint32_t recordLength(const Record* r)
{
    uint32_t length;
    memcpy(&length, r->bytes + LengthOffset, sizeof(length));
    return length;
}

static const char16_t* recordText(const Record* r)
{
    const char16_t* text;
    memcpy(&text, r->bytes, sizeof(text));
    return text;
}

static void setWide(Record* r, const char16_t* text, uint32_t length)
{
    uint16_t type = 22;
    memset(r, 0, sizeof(*r));
    memcpy(r->bytes, &text, sizeof(text));
    memcpy(r->bytes + LengthOffset, &length, sizeof(length));
    memcpy(r->bytes + TypeOffset, &type, sizeof(type));
}

static void setInt32(Record* r, int32_t value)
{
    uint16_t type = 3;
    memset(r, 0, sizeof(*r));
    memcpy(r->bytes, &value, sizeof(value));
    memcpy(r->bytes + TypeOffset, &type, sizeof(type));
}

static int32_t recordInt32(const Record* r)
{
    int32_t value;
    memcpy(&value, r->bytes, sizeof(value));
    return value;
}

int main(void)
{
    Connection connection;
    MemoryManager manager;
    Record result;
    Record params[2];

    buildHostTables();
    memset(&connection, 0, sizeof(connection));
    memset(&manager, 0, sizeof(manager));
    connection.table = connectionTable;
    manager.table = managerTable;

    void* object = chostCreateAddIn();
    Component c = parts(object);

    CHECK(((LongFn)slot(c.init, InterfaceVersion))(c.init) == 2004);
    CHECK(((LongFn)slot(c.extender, MethodCount))(c.extender) == 0);
    CHECK(((PointerArgFn)slot(c.init, AttachMemoryManager))(c.init, &manager));
    CHECK(((PointerArgFn)slot(c.init, StartUp))(c.init, &connection));
    CHECK(((LongFn)slot(c.extender, MethodCount))(c.extender) == 3);
    CHECK(((LongFn)slot(c.extender, PropertyCount))(c.extender) == 0);

    /* Names */
    CHECK(((NameIndexFn)slot(c.extender, MethodIndex))(c.extender, u"Twice") == 2);
    CHECK(((NameIndexFn)slot(c.extender, MethodIndex))(c.extender, u"Приветствие") == 0);
    CHECK(((NameIndexFn)slot(c.extender, MethodIndex))(c.extender, u"twice") == -1);
    CHECK(sameText(((NameFn)slot(c.extender, MethodName))(c.extender, 0, 0), u"Greet"));
    CHECK(manager.lastBytes == 12);
    CHECK(sameText(((NameFn)slot(c.extender, MethodName))(c.extender, 1, 1), u"Сбой"));
    char16_t* extension = NULL;
    CHECK(((ExtensionNameFn)slot(c.extender, ExtensionName))(c.extender, &extension));
    CHECK(sameText(extension, u"CHostAddIn"));
    CHECK(((IndexLongFn)slot(c.extender, MethodParameterCount))(c.extender, 0) == 1);
    CHECK(((IndexBoolFn)slot(c.extender, MethodHasResult))(c.extender, 0));
    CHECK(!((IndexBoolFn)slot(c.extender, MethodHasResult))(c.extender, 1));
    CHECK(connection.posts == 0);

    /* A call with a text parameter and a text result */
    setWide(&params[0], u"Мир", 3);
    memset(&result, 0, sizeof(result));
    CHECK(((InvokeFunctionFn)slot(c.extender, InvokeFunction))(c.extender, 0, &result, params, 1));
    CHECK(recordType(&result) == 22);
    CHECK(recordLength(&result) == 10);
    CHECK(sameText(recordText(&result), u"Hello, Мир"));
    CHECK(manager.lastBytes == 22);

    /* Two records in one array: the second is read at the record size */
    setInt32(&params[0], 21);
    CHECK(((InvokeFunctionFn)slot(c.extender, InvokeFunction))(c.extender, 2, &result, params, 1));
    CHECK(recordType(&result) == 3);
    CHECK(recordInt32(&result) == 42);

    /* Failures come back through postError */
    CHECK(!((InvokeProcedureFn)slot(c.extender, InvokeProcedure))(c.extender, 1, NULL, 0));
    CHECK(connection.posts == 1);
    CHECK(connection.code == 1003);
    CHECK(connection.detailCode == 200);
    CHECK(sameText(connection.source, u"CHostAddIn"));
    CHECK(sameText(connection.description, u"device cdd#7 no opened"));

    setWide(&params[0], u"x", 1);
    CHECK(!((InvokeFunctionFn)slot(c.extender, InvokeFunction))(c.extender, 2, &result, params, 1));
    CHECK(connection.posts == 2);
    CHECK(connection.detailCode == 103);
    CHECK(sameText(connection.description, u"Parameter index 0 failed with error: "));

    setInt32(&params[0], 1);
    setInt32(&params[1], 2);
    CHECK(!((InvokeFunctionFn)slot(c.extender, InvokeFunction))(c.extender, 2, &result, params, 2));
    CHECK(connection.detailCode == 113);

    CHECK(((NameFn)slot(c.extender, MethodName))(c.extender, 5, 0) == NULL);
    CHECK(connection.posts == 4);
    CHECK(connection.detailCode == 1);
    CHECK(sameText(connection.description, u"no method found for index 5"));

    CHECK(!((InvokeProcedureFn)slot(c.extender, InvokeProcedure))(c.extender, 0, params, 1));
    CHECK(sameText(connection.description, u"no proc-method found for index 0 "));

    /* The locale part and the end of the object's life */
    ((ApplyLocaleFn)slot(c.locale, ApplyLocale))(c.locale, u"ru_RU");
    CHECK(chostLocaleIsRussian());
    ((VoidFn)slot(c.init, ShutDown))(c.init);
    CHECK(chostShutDownCount() == 1);

    destroyThrough(c.init);
    CHECK(chostDestroyedCount() == 1);

    /* Through the destructor slot of a part that is not at the object's start */
    object = chostCreateAddIn();
    c = parts(object);
    destroyThrough(c.locale);
    CHECK(chostDestroyedCount() == 2);

    /* The DestroyObject path */
    object = chostCreateAddIn();
    chostDeleteAddIn(object);
    CHECK(chostDestroyedCount() == 3);

    CHECK(hostDestructorCalls == 0);

    for (int i = 0; i < manager.allocations; ++i)
        free(manager.blocks[i]);

    if (failures) {
        printf("%d check(s) failed\n", failures);
        return 1;
    }
    printf("C host: all checks passed (destructor slots: %d)\n", (int)DestructorSlots);
    return 0;
}
