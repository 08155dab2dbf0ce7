/*
 * The host side of a host written in C: it has no virtual tables of its own
 * and reaches an add-in object through explicit tables of function pointers,
 * in the slot numbers of the host's compiler. A virtual destructor is one
 * slot on Windows (a deleting destructor taking flags) and two slots with
 * g++ (complete, deleting). `this` is the first argument in both ABIs.
 * The host serves postError and allocate the same way.
 */
#ifndef TESTS_SUPPORT_CHOST_H
#define TESTS_SUPPORT_CHOST_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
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

/* Slots after the destructor, per part of the object. */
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

/* Checks */
extern int chostFailures;
void chostCheck(bool ok, const char* what, int line);
#define CHECK(condition) chostCheck((condition), #condition, __LINE__)
/* The program's exit code, with a closing line. */
int chostFinish(const char* name);

size_t textLength(const char16_t* text);
bool sameText(const char16_t* a, const char16_t* b);

/* Host services served to the add-in */
typedef struct Connection
{
    Slot* table;
    int posts;
    unsigned short code;
    long detailCode;
    char16_t source[64];
    char16_t description[128];
} Connection;

enum { ManagedBlocks = 256 };

typedef struct MemoryManager
{
    Slot* table;
    /* Answer false to every request, storing nothing. */
    bool refuse;
    int allocations;
    unsigned long lastBytes;
    void* blocks[ManagedBlocks];
} MemoryManager;

/* How often the add-in called a destructor slot of the host's objects. */
extern int chostHostDestructorCalls;

void connectionInit(Connection* connection);
void managerInit(MemoryManager* manager);
void managerFreeAll(MemoryManager* manager);

/* The add-in object, part by part */
typedef struct Component
{
    void* init;     /* IInitDoneBase part: the object's start */
    void* extender; /* ILanguageExtenderBase part */
    void* locale;   /* LocaleBase part */
} Component;

Component parts(void* object);
Slot slot(void* part, int operation);
/* Destroys the object through the destructor slot of one of its parts. */
void destroyThrough(void* part);

/* Records */
uint16_t recordType(const Record* r);
uint32_t recordLength(const Record* r);
const char16_t* recordText(const Record* r);
int32_t recordInt32(const Record* r);
bool recordBool(const Record* r);
void setEmpty(Record* r);
void setWide(Record* r, const char16_t* text, uint32_t length);
void setText(Record* r, const char16_t* text);
void setInt32(Record* r, int32_t value);

#endif /* TESTS_SUPPORT_CHOST_H */
