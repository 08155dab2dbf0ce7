#ifndef PMETHOD_H
#define PMETHOD_H

#include "layer/HostInterface.h"
#include "layer/PMethodSemantic.h"

#include "core/PError.h"
#include "core/PSharedDataPtr.h"
#include "core/PString.h"

#include <functional>
#include <string>

// The work of a method: result record (null when the host gave none), the
// host's parameter array, its count and the host's allocator. The answer is
// not used; a failure is thrown as a PError.
typedef std::function<bool(_tVariant* result, _tVariant* params, long count, IMemoryManager* memoryManager)>
    PMethodCallback;

class PMethodPrivate
{
public:
    PString name;
    PMethodSemantic semantic;
    PMethodCallback callback;
    IMemoryManager* memoryManager = nullptr;
};

// A method offered to the host: name, signature and callback.
class PMethod
{
public:
    PMethod();
    PMethod(const PString& name, const PMethodSemantic& semantic, const PMethodCallback& callback);
    PMethod(const PMethod& other);
    PMethod& operator=(const PMethod& other);
    ~PMethod();

    PString name() const;
    PMethodSemantic semantic() const;
    void setCallback(const PMethodCallback& callback);
    void setMemoryManager(IMemoryManager* memoryManager);

    // Checks the call (112 no result record, 113 count, the parameter
    // checks, 114 no callback), then runs the callback.
    bool call(_tVariant* result, _tVariant* params, long count, PError* error = nullptr) const;
    bool hasReturnValue() const;
    // A name and a callback.
    bool isValid() const;
#ifndef _WIN32
    // A signature from text such as "WSTR(INT4, BOOL)"; never throws: an
    // empty signature when the text does not parse.
    static PMethodSemantic parseSemantic(const std::string& text);
#endif

private:
    PSharedDataPtr<PMethodPrivate> d;
};

#endif // PMETHOD_H
