#ifndef PLATFORMNATIVEBASE_H
#define PLATFORMNATIVEBASE_H

#include "layer/HostInterface.h"
#include "layer/PVKExtention.h"

#include "core/PError.h"
#include "core/PString.h"

#include <memory>

class PlatformNativeBasePrivate;

// Base of the add-in object: answers the host's component interface over the
// method and property registry, keeps the host's connection and memory
// manager, reports every failure to the host (code 1003, the class name as
// source) and keeps the last one. Derived classes implement shutDown and
// applyLocale. Delete an object through its IComponentBase pointer.
class PlatformNativeBase : public IComponentBase, public PVKExtention
{
public:
    explicit PlatformNativeBase(const PString& className);
#ifndef _WIN32
    PlatformNativeBase();
#endif
    ~PlatformNativeBase() override;

    // IInitDoneBase
    bool startUp(HostConnection* connection) override;
    bool attachMemoryManager(IMemoryManager* manager) override;
    long interfaceVersion() override;

    // ILanguageExtenderBase
    bool extensionName(char16_t** name) override;
    long propertyCount() override;
    long propertyIndex(const char16_t* name) override;
    char16_t* propertyName(long index, long alias) override;
    bool readProperty(long index, _tVariant* value) override;
    bool writeProperty(long index, _tVariant* value) override;
    bool propertyReadable(long index) override;
    bool propertyWritable(long index) override;
    long methodCount() override;
    long methodIndex(const char16_t* name) override;
    char16_t* methodName(long index, long alias) override;
    long methodParameterCount(long index) override;
    bool methodParameterDefault(long index, long parameter, _tVariant* value) override;
    bool methodHasResult(long index) override;
    bool invokeProcedure(long index, _tVariant* params, long count) override;
    bool invokeFunction(long index, _tVariant* result, _tVariant* params, long count) override;

    // Keeps `error` as the last error and, once the host gave its
    // connection, posts it: code, source, the message and the error's code.
    void reportError(unsigned short code, const PString& source, const PError& error);
    void setLastError(const PError& error);
    PError lastError() const;

protected:
    HostConnection* connection;
    IMemoryManager* memoryManager;

private:
    PlatformNativeBase(const PlatformNativeBase&) = delete;
    PlatformNativeBase& operator=(const PlatformNativeBase&) = delete;

    PMethod validMethod(long index) const;
    PProperty validProperty(long index) const;
    // Reports a failed outcome of a host call.
    void reportFailure(const PError& outcome);

    std::unique_ptr<PlatformNativeBasePrivate> d;
};

#endif // PLATFORMNATIVEBASE_H
