/*
 * Supplies a C test host with check counting, UTF-16 helpers, host service objects, raw access to
 * an add-in object and byte-level value records. Connection and MemoryManager each start with a
 * pointer to a static table built by hand: DestructorSlots destructor entries, then one service
 * entry (postError or allocate). The add-in can therefore call them as it would a virtual method.
 * parts, slot and destroyThrough read the add-in's own tables the same way. Records are plain byte
 * arrays whose fields are read and written with memcpy at the offsets the header gives.
 */
#include "support/CHost.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int chostFailures;
int chostHostDestructorCalls;

/* A failed check is counted and printed but does not stop the run, so later checks still execute. */
void chostCheck(bool ok, const char* what, int line)
{
    if (!ok) {
        ++chostFailures;
        printf("FAILED line %d: %s\n", line, what);
    }
}

/* Returns 1 if any check failed, otherwise 0, so the result serves as the process exit code. */
int chostFinish(const char* name)
{
    if (chostFailures) {
        printf("%s: %d check(s) failed\n", name, chostFailures);
        return 1;
    }
    printf("%s: all checks passed (destructor slots: %d)\n", name, (int)DestructorSlots);
    return 0;
}

/* A NULL text has length 0; the terminator is not counted. */
size_t textLength(const char16_t* text)
{
    size_t length = 0;
    while (text && text[length])
        ++length;
    return length;
}

/* Either text being NULL gives false, even both. Otherwise the two are equal only if they match up
   to the same terminator. */
bool sameText(const char16_t* a, const char16_t* b)
{
    if (!a || !b)
        return false;
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

/* ---- Host services ---- */

static void copyText(char16_t* target, const char16_t* source, size_t capacity)
{
    /* Keeps at most capacity - 1 code units and always terminates; for example, capacity 64 keeps
       63. A NULL source gives an empty text. */
    size_t i = 0;
    for (; source && source[i] && i + 1 < capacity; ++i)
        target[i] = source[i];
    target[i] = 0;
}

/* Keeps only the latest error's fields, while posts counts every call; it always answers true. */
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

/* Refuses once refuse is set or all 256 slots are used, leaving *out untouched. A zero-byte
   request is still given a 1-byte block, but lastBytes records the size asked for. Each block is
   remembered for managerFreeAll. */
static bool managerAllocate(void* self, void** out, unsigned long bytes)
{
    MemoryManager* manager = (MemoryManager*)self;
    if (manager->refuse || manager->allocations >= ManagedBlocks)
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
    /* Only counts the call; the object is not freed. */
    ++chostHostDestructorCalls;
    return self;
}
#else
static void hostDestructor(void* self)
{
    (void)self;
    ++chostHostDestructorCalls;
}
#endif

/* Each table has DestructorSlots destructor entries followed by the one service entry that slot()
   reaches with operation 0. */
static Slot connectionTable[DestructorSlots + 1];
static Slot managerTable[DestructorSlots + 1];

/* Rebuilding gives the same contents every time, so either init function may run first, or both. */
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

void connectionInit(Connection* connection)
{
    buildHostTables();
    /* Zeroing comes before the table is set, so all counters and texts start empty. */
    memset(connection, 0, sizeof(*connection));
    connection->table = connectionTable;
}

void managerInit(MemoryManager* manager)
{
    buildHostTables();
    memset(manager, 0, sizeof(*manager));
    manager->table = managerTable;
}

/* Frees each remembered block and resets the count so slots can be reused; lastBytes is left as it
   was. */
void managerFreeAll(MemoryManager* manager)
{
    for (int i = 0; i < manager->allocations; ++i)
        free(manager->blocks[i]);
    manager->allocations = 0;
}

/* ---- The add-in object ---- */

Component parts(void* object)
{
    /* Each part is assumed to be a table pointer placed one pointer after the other, in the order
       init, extender, locale. */
    Component c;
    c.init = object;
    c.extender = (char*)object + sizeof(void*);
    c.locale = (char*)object + 2 * sizeof(void*);
    return c;
}

Slot slot(void* part, int operation)
{
    /* Skips the destructor entries. For example, with two destructor slots, MethodIndex (9) is
       read at table index 11. */
    Slot* table = *(Slot**)part;
    return table[DestructorSlots + operation];
}

void destroyThrough(void* part)
{
    /* On Windows the single entry is called with flag 1; otherwise the second of the two entries
       is called, which the header names the deleting one. */
    Slot* table = *(Slot**)part;
#ifdef _WIN32
    ((DeletingDestructorFn)table[0])(part, 1);
#else
    ((VoidFn)table[1])(part);
#endif
}

/* ---- Records ---- */

uint16_t recordType(const Record* r)
{
    uint16_t type;
    /* memcpy avoids reading a field at an offset that may not be aligned for its type. */
    memcpy(&type, r->bytes + TypeOffset, sizeof(type));
    return type;
}

uint32_t recordLength(const Record* r)
{
    uint32_t length;
    memcpy(&length, r->bytes + LengthOffset, sizeof(length));
    return length;
}

const char16_t* recordText(const Record* r)
{
    const char16_t* text;
    /* Byte 0 holds the text pointer itself, not the characters. */
    memcpy(&text, r->bytes, sizeof(text));
    return text;
}

int32_t recordInt32(const Record* r)
{
    int32_t value;
    memcpy(&value, r->bytes, sizeof(value));
    return value;
}

bool recordBool(const Record* r)
{
    return r->bytes[0] != 0;
}

static void setType(Record* r, uint16_t type)
{
    memcpy(r->bytes + TypeOffset, &type, sizeof(type));
}

void setEmpty(Record* r)
{
    /* All bytes zero, so the type reads as 0. */
    memset(r, 0, sizeof(*r));
}

void setWide(Record* r, const char16_t* text, uint32_t length)
{
    /* Zeroing first leaves every byte not written here defined. Only the pointer is stored, so the
       text must outlive any use of the record. */
    memset(r, 0, sizeof(*r));
    memcpy(r->bytes, &text, sizeof(text));
    memcpy(r->bytes + LengthOffset, &length, sizeof(length));
    setType(r, 22);
}

void setText(Record* r, const char16_t* text)
{
    /* The length is counted without the terminator. */
    setWide(r, text, (uint32_t)textLength(text));
}

void setInt32(Record* r, int32_t value)
{
    /* The value sits at byte 0, like the text pointer of a text record. */
    memset(r, 0, sizeof(*r));
    memcpy(r->bytes, &value, sizeof(value));
    setType(r, 3);
}
