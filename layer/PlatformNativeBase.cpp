/*
 * Bridges host calls to the method and property registry. Most entry points run their work inside
 * captureError. The calls that take an index pass its outcome to reportFailure, which keeps a
 * non-zero error as lastError and posts it through connection. validMethod and validProperty raise
 * on an index with no valid entry. Texts handed to the host, and values read or written by
 * properties and methods, use memoryManager, which stays null until attachMemoryManager is called.
 */
#include "layer/PlatformNativeBase.h"

#include "layer/HostValues.h"

#include "core/PFailure.h"

#include <climits>
#include <string>

class PlatformNativeBasePrivate
{
public:
    explicit PlatformNativeBasePrivate(const PString& name)
        : className(name)
    {
    }

    PString className;
    // Overwritten by each reported failure; a default PError until then.
    PError lastError;
};

namespace
{

const unsigned short reportCode = 1003;

char16_t* hostText(IMemoryManager* manager, const PString& text)
{
    // The text passes through a std::wstring before allocHostString.
    return allocHostString(manager, text.toStdWString().c_str());
}

} // namespace

PlatformNativeBase::PlatformNativeBase(const PString& className)
    : connection(nullptr)
    , memoryManager(nullptr)
    , d(new PlatformNativeBasePrivate(className))
{
}

#ifndef _WIN32
PlatformNativeBase::PlatformNativeBase()
    : PlatformNativeBase(PString())
{
}
#endif

PlatformNativeBase::~PlatformNativeBase()
{
}

bool PlatformNativeBase::startUp(HostConnection* connection)
{
    this->connection = connection;
    // The connection is stored even when null and false is returned; reportError then posts
    // nothing.
    return connection != nullptr;
}

bool PlatformNativeBase::attachMemoryManager(IMemoryManager* manager)
{
    memoryManager = manager;
    return manager != nullptr;
}

long PlatformNativeBase::interfaceVersion()
{
    return 2004;
}

bool PlatformNativeBase::extensionName(char16_t** name)
{
    // These checks come before captureError, so a missing manager or pointer just returns false.
    if (!memoryManager || !name)
        return false;
    bool answer = false;
    // The outcome is not passed to reportFailure, so a failure here reaches the host only as
    // false.
    captureError([&] {
        *name = hostText(memoryManager, d->className);
        answer = *name != nullptr;
    });
    return answer;
}

long PlatformNativeBase::propertyCount()
{
    return static_cast<long>(PVKExtention::propertyCount());
}

long PlatformNativeBase::propertyIndex(const char16_t* name)
{
    long answer = -1;
    // A null name or a failed lookup gives -1 and reports nothing.
    if (name)
        captureError([&] { answer = PVKExtention::propertyIndex(PString(fromHostString(name))); });
    return answer;
}

char16_t* PlatformNativeBase::propertyName(long index, long alias)
{
    char16_t* answer = nullptr;
    reportFailure(captureError([&] {
        const PProperty property = validProperty(index);
        // alias 0 asks for the name; any other value asks for the registered local name.
        answer = hostText(memoryManager, alias == 0 ? property.name() : propertyLocalName(property.name()));
    }));
    return answer;
}

bool PlatformNativeBase::readProperty(long index, _tVariant* value)
{
    bool answer = false;
    reportFailure(captureError([&] {
        PProperty property = validProperty(index);
        // Set before every read and write, since the manager can be attached after the property
        // was registered.
        property.setMemoryManager(memoryManager);
        answer = property.getValue(value);
    }));
    return answer;
}

bool PlatformNativeBase::writeProperty(long index, _tVariant* value)
{
    bool answer = false;
    reportFailure(captureError([&] {
        PProperty property = validProperty(index);
        property.setMemoryManager(memoryManager);
        answer = property.setValue(value);
    }));
    return answer;
}

bool PlatformNativeBase::propertyReadable(long index)
{
    bool answer = false;
    reportFailure(captureError([&] { answer = validProperty(index).isReadable(); }));
    return answer;
}

bool PlatformNativeBase::propertyWritable(long index)
{
    bool answer = false;
    reportFailure(captureError([&] { answer = validProperty(index).isWritable(); }));
    return answer;
}

long PlatformNativeBase::methodCount()
{
    return static_cast<long>(PVKExtention::methodCount());
}

long PlatformNativeBase::methodIndex(const char16_t* name)
{
    long answer = -1;
    if (name)
        captureError([&] { answer = PVKExtention::methodIndex(PString(fromHostString(name))); });
    return answer;
}

char16_t* PlatformNativeBase::methodName(long index, long alias)
{
    char16_t* answer = nullptr;
    reportFailure(captureError([&] {
        const PMethod method = validMethod(index);
        answer = hostText(memoryManager, alias == 0 ? method.name() : methodLocalName(method.name()));
    }));
    return answer;
}

long PlatformNativeBase::methodParameterCount(long index)
{
    long answer = -1;
    // The answer stays -1 when the index has no valid method.
    reportFailure(captureError([&] { answer = validMethod(index).semantic().parameterCount(); }));
    return answer;
}

bool PlatformNativeBase::methodParameterDefault(long index, long parameter, _tVariant* value)
{
    // Marked empty before any check, so the host finds a defined type even when there is no
    // default or the call fails.
    if (value)
        value->type = HostType::Empty;
    bool answer = false;
    reportFailure(captureError([&] {
        const PMethod method = validMethod(index);
        // Positions outside int become -1 instead of wrapping. For example, 2147483648 would cast
        // to a negative int, so it is passed as -1.
        const int position = (parameter < 0 || parameter > INT_MAX) ? -1 : static_cast<int>(parameter);
        const PVariant defaultValue = method.semantic().parameterDefault(position);
        // A missing default is no failure: answer stays false and nothing is reported.
        if (defaultValue.isValid())
            answer = toHostVariant(value, defaultValue, memoryManager);
    }));
    return answer;
}

bool PlatformNativeBase::methodHasResult(long index)
{
    bool answer = false;
    reportFailure(captureError([&] { answer = validMethod(index).semantic().hasReturnValue(); }));
    return answer;
}

bool PlatformNativeBase::invokeProcedure(long index, _tVariant* params, long count)
{
    bool answer = false;
    reportFailure(captureError([&] {
        PMethod method = validMethod(index);
        // A method with a result cannot be called as a procedure. invokeFunction makes no such
        // check, so a procedure may still be called through it.
        if (method.hasReturnValue())
            raiseError(1, PString::format("no proc-method found for index %d ", static_cast<int>(index)));
        method.setMemoryManager(memoryManager);
        answer = method.call(nullptr, params, count);
    }));
    return answer;
}

bool PlatformNativeBase::invokeFunction(long index, _tVariant* result, _tVariant* params, long count)
{
    bool answer = false;
    reportFailure(captureError([&] {
        PMethod method = validMethod(index);
        method.setMemoryManager(memoryManager);
        answer = method.call(result, params, count);
    }));
    return answer;
}

void PlatformNativeBase::reportError(unsigned short code, const PString& source, const PError& error)
{
    // Stored before the connection check, so lastError holds the failure even before startUp.
    setLastError(error);
    if (!connection)
        return;
    // A failure while posting stays here: nothing crosses the host boundary.
    captureError([&] {
        // Both texts are kept in locals, so the pointers given to postError stay valid until it
        // returns.
        const std::u16string sourceText = toHostString(source.toStdWString());
        const std::u16string description = toHostString(error.message().toStdWString());
        connection->postError(code, sourceText.c_str(), description.c_str(), static_cast<long>(error.code()));
    });
}

void PlatformNativeBase::setLastError(const PError& error)
{
    d->lastError = error;
}

PError PlatformNativeBase::lastError() const
{
    return d->lastError;
}

PMethod PlatformNativeBase::validMethod(long index) const
{
    // A negative index becomes a huge unsigned value past every registered method, so -1 also
    // raises "no method found for index -1".
    const PMethod method = methodAt(static_cast<unsigned long>(index));
    if (!method.isValid())
        raiseError(1, PString::format("no method found for index %d", static_cast<int>(index)));
    return method;
}

PProperty PlatformNativeBase::validProperty(long index) const
{
    const PProperty property = propertyAt(static_cast<unsigned long>(index));
    if (!property.isValid())
        raiseError(1, PString::format("no prop found for index %d", static_cast<int>(index)));
    return property;
}

void PlatformNativeBase::reportFailure(const PError& outcome)
{
    // Code 0 means the work finished without error, so only failures reach reportError.
    if (outcome.code() != 0)
        reportError(reportCode, d->className, outcome);
}
