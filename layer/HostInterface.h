#ifndef HOSTINTERFACE_H
#define HOSTINTERFACE_H

// The component interface between the host and the add-in object, and the
// two host services the add-in calls back. The host calls every operation
// through the virtual tables, so the order of declaration is the slot order.
//
// Destructor slot. Every interface begins with its destructor.
// - Linux: the host is built with g++, whose virtual destructor takes two
//   slots (0: complete, 1: deleting); an ordinary virtual destructor matches.
// - Windows: the host is built with Microsoft's compiler, whose virtual
//   destructor takes ONE slot: a deleting destructor with an unsigned flags
//   argument that also frees the object when bit 0 is set. mingw would give
//   two slots and shift every operation by one, so slot 0 is declared as
//   that deleting destructor instead (IInterfaceRoot), and the real virtual
//   destructor is declared after the operations, in slots the host never
//   uses. The objects of our own (the add-in object, test hosts) implement
//   slot 0 by running that destructor.
//
// Deleting the add-in object (DestroyObject): `delete component;` through
// its IComponentBase pointer, on every target. IComponentBase has a public
// virtual destructor everywhere; the Windows host may instead call slot 0
// with flags 1, which does the same.

#include "layer/HostVariant.h"

class HostConnection;
class IMemoryManager;

#ifdef _WIN32

class IInterfaceRoot
{
public:
    // Slot 0: destroys the object; frees its memory when bit 0 of flags is set.
    virtual void* deletingDestructor(unsigned int flags) = 0;

protected:
    ~IInterfaceRoot() {}
};

// Slot 0 for objects of our own: the virtual destructor, and the memory
// freed when bit 0 of flags is set.
template <class T>
void* runDeletingDestructor(T* object, unsigned int flags)
{
    void* address = object;
    if (flags & 1u)
        delete object;
    else
        object->~T();
    return address;
}

#else

class IInterfaceRoot
{
public:
    virtual ~IInterfaceRoot() {}
};

#endif

class IInitDoneBase : public IInterfaceRoot
{
public:
    virtual bool startUp(HostConnection* connection) = 0;
    virtual bool attachMemoryManager(IMemoryManager* manager) = 0;
    virtual long interfaceVersion() = 0;
    virtual void shutDown() = 0;
};

class ILanguageExtenderBase : public IInterfaceRoot
{
public:
    virtual bool extensionName(char16_t** name) = 0;
    virtual long propertyCount() = 0;
    virtual long propertyIndex(const char16_t* name) = 0;
    virtual char16_t* propertyName(long index, long alias) = 0;
    virtual bool readProperty(long index, _tVariant* value) = 0;
    virtual bool writeProperty(long index, _tVariant* value) = 0;
    virtual bool propertyReadable(long index) = 0;
    virtual bool propertyWritable(long index) = 0;
    virtual long methodCount() = 0;
    virtual long methodIndex(const char16_t* name) = 0;
    virtual char16_t* methodName(long index, long alias) = 0;
    virtual long methodParameterCount(long index) = 0;
    virtual bool methodParameterDefault(long index, long parameter, _tVariant* value) = 0;
    virtual bool methodHasResult(long index) = 0;
    virtual bool invokeProcedure(long index, _tVariant* params, long count) = 0;
    virtual bool invokeFunction(long index, _tVariant* result, _tVariant* params, long count) = 0;
};

class LocaleBase : public IInterfaceRoot
{
public:
    virtual void applyLocale(const char16_t* locale) = 0;
};

class IComponentBase : public IInitDoneBase, public ILanguageExtenderBase, public LocaleBase
{
public:
    // Windows: slots after shutDown in the IInitDoneBase table.
    virtual ~IComponentBase() {}
#ifdef _WIN32
    void* deletingDestructor(unsigned int flags) override { return runDeletingDestructor(this, flags); }
#endif
};

// The host's connection; only postError is called (always with code 1003).
class HostConnection : public IInterfaceRoot
{
public:
    virtual bool postError(unsigned short code, const char16_t* source, const char16_t* description,
                           long detailCode) = 0;

    // Windows: slots after the host's known ones; the add-in never deletes
    // a host object.
    virtual ~HostConnection() {}
#ifdef _WIN32
    void* deletingDestructor(unsigned int flags) override { return runDeletingDestructor(this, flags); }
#endif
};

// The host's allocator; memory it gives belongs to the host.
class IMemoryManager : public IInterfaceRoot
{
public:
    virtual bool allocate(void** out, unsigned long bytes) = 0;

    virtual ~IMemoryManager() {}
#ifdef _WIN32
    void* deletingDestructor(unsigned int flags) override { return runDeletingDestructor(this, flags); }
#endif
};

#endif // HOSTINTERFACE_H
