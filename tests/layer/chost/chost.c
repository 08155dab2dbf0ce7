/*
 * The C host drives a test add-in of the layer through its explicit tables
 * of function pointers.
 */
#include "support/CHost.h"

/* From the test add-in (C++). */
void* chostCreateAddIn(void);
void chostDeleteAddIn(void* component);
int chostDestroyedCount(void);
int chostShutDownCount(void);
int chostLocaleIsRussian(void);

int main(void)
{
    Connection connection;
    MemoryManager manager;
    Record result;
    Record params[2];

    connectionInit(&connection);
    /* Connection and MemoryManager must be ready before AttachMemoryManager and StartUp hand them
       to the add-in. Their counters start at zero, which the later checks on posts and lastBytes
       rely on. */
    managerInit(&manager);

    void* object = chostCreateAddIn();
    Component c = parts(object);

    /* InterfaceVersion is asked before anything is attached, so it must not depend on StartUp. */
    CHECK(((LongFn)slot(c.init, InterfaceVersion))(c.init) == 2004);
    /* The method count is 0 before StartUp and 3 after it, so the add-in registers its methods
       only when started. */
    CHECK(((LongFn)slot(c.extender, MethodCount))(c.extender) == 0);
    CHECK(((PointerArgFn)slot(c.init, AttachMemoryManager))(c.init, &manager));
    CHECK(((PointerArgFn)slot(c.init, StartUp))(c.init, &connection));
    /* MethodIndex is case-sensitive ("twice" gives -1), and a method is found by either of its
       names ("Приветствие" gives 0, as "Greet" does). */
    CHECK(((LongFn)slot(c.extender, MethodCount))(c.extender) == 3);
    CHECK(((LongFn)slot(c.extender, PropertyCount))(c.extender) == 0);

    /* Names */
    CHECK(((NameIndexFn)slot(c.extender, MethodIndex))(c.extender, u"Twice") == 2);
    CHECK(((NameIndexFn)slot(c.extender, MethodIndex))(c.extender, u"Приветствие") == 0);
    CHECK(((NameIndexFn)slot(c.extender, MethodIndex))(c.extender, u"twice") == -1);
    CHECK(sameText(((NameFn)slot(c.extender, MethodName))(c.extender, 0, 0), u"Greet"));
    /* The add-in takes the returned name from the host's allocate. "Greet" is 5 code units plus
       the terminator: (5 + 1) * 2 = 12 bytes. */
    CHECK(manager.lastBytes == 12);
    CHECK(sameText(((NameFn)slot(c.extender, MethodName))(c.extender, 1, 1), u"Сбой"));
    /* The add-in fills this pointer with a text of its own. */
    char16_t* extension = NULL;
    CHECK(((ExtensionNameFn)slot(c.extender, ExtensionName))(c.extender, &extension));
    CHECK(sameText(extension, u"CHostAddIn"));
    CHECK(((IndexLongFn)slot(c.extender, MethodParameterCount))(c.extender, 0) == 1);
    CHECK(((IndexBoolFn)slot(c.extender, MethodHasResult))(c.extender, 0));
    CHECK(!((IndexBoolFn)slot(c.extender, MethodHasResult))(c.extender, 1));
    /* Successful queries post nothing through the connection. */
    CHECK(connection.posts == 0);

    /* A call with a text parameter and a text result */
    setWide(&params[0], u"Мир", 3);
    /* The result starts empty (type 0), so type 22 below can only come from the add-in. */
    setEmpty(&result);
    CHECK(((InvokeFunctionFn)slot(c.extender, InvokeFunction))(c.extender, 0, &result, params, 1));
    CHECK(recordType(&result) == 22);
    /* "Hello, " (7) + "Мир" (3) = 10 code units, and the allocation is (10 + 1) * 2 = 22 bytes. */
    CHECK(recordLength(&result) == 10);
    CHECK(sameText(recordText(&result), u"Hello, Мир"));
    CHECK(manager.lastBytes == 22);

    /* Two records in one array: the second is read at the record size */
    setInt32(&params[0], 21);
    /* Method 2 given 21 answers 42, in the type 3 record that setInt32 also writes. */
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
    /* A text passed where method 2 took a 32-bit integer fails with detail 103. The description
       ends after ": " with nothing added. */
    CHECK(!((InvokeFunctionFn)slot(c.extender, InvokeFunction))(c.extender, 2, &result, params, 1));
    CHECK(connection.posts == 2);
    CHECK(connection.detailCode == 103);
    CHECK(sameText(connection.description, u"Parameter index 0 failed with error: "));

    setInt32(&params[0], 1);
    setInt32(&params[1], 2);
    /* Two parameters to method 2 fail with detail 113; this is the third post. */
    CHECK(!((InvokeFunctionFn)slot(c.extender, InvokeFunction))(c.extender, 2, &result, params, 2));
    CHECK(connection.detailCode == 113);

    CHECK(((NameFn)slot(c.extender, MethodName))(c.extender, 5, 0) == NULL);
    /* A MethodName with an unknown index returns NULL and posts as well, making the fourth post. */
    CHECK(connection.posts == 4);
    CHECK(connection.detailCode == 1);
    CHECK(sameText(connection.description, u"no method found for index 5"));

    CHECK(!((InvokeProcedureFn)slot(c.extender, InvokeProcedure))(c.extender, 0, params, 1));
    /* sameText compares exactly, so the trailing space in the expected text must be there. */
    CHECK(sameText(connection.description, u"no proc-method found for index 0 "));

    /* The locale part and the end of the object's life */
    ((ApplyLocaleFn)slot(c.locale, ApplyLocale))(c.locale, u"ru_RU");
    CHECK(chostLocaleIsRussian());
    ((VoidFn)slot(c.init, ShutDown))(c.init);
    CHECK(chostShutDownCount() == 1);

    /* The init part is the object's start, so no adjustment of `this` is involved. */
    destroyThrough(c.init);
    CHECK(chostDestroyedCount() == 1);

    /* Through the destructor slot of a part that is not at the object's start */
    object = chostCreateAddIn();
    c = parts(object);
    /* The locale part lies two pointers into the object; its destructor slot must still destroy
       the whole object exactly once. */
    destroyThrough(c.locale);
    CHECK(chostDestroyedCount() == 2);

    /* The DestroyObject path */
    object = chostCreateAddIn();
    chostDeleteAddIn(object);
    CHECK(chostDestroyedCount() == 3);

    /* The add-in never called a destructor entry of the Connection or MemoryManager tables. */
    CHECK(chostHostDestructorCalls == 0);

    /* Frees every block the add-in took through allocate, including the texts read above. It comes
       after their last use. */
    managerFreeAll(&manager);
    return chostFinish("C host");
}
