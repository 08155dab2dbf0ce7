// The add-in object the C host drives: a PlatformNativeBase with three methods.
#include "layer/HostValues.h"
#include "layer/PlatformNativeBase.h"

#include "core/PFailure.h"

namespace {

// These counters and the last locale are read by the extern "C" query functions below.
int destroyedCount = 0;
int shutDownCount = 0;
std::wstring lastLocale;

class CHostAddIn : public PlatformNativeBase
{
public:
    CHostAddIn()
        : PlatformNativeBase(PString("CHostAddIn"))
    {
    }
    ~CHostAddIn() override { ++destroyedCount; }

    // Methods are added here rather than in the constructor, so the add-in has no methods until
    // startUp has run.
    bool startUp(HostConnection* connection) override
    {
        PlatformNativeBase::startUp(connection);
        addMethod(PMethod(PString("Greet"),
                          PMethodSemantic({PSemanticEntry(22, false, PVariant())}, PSemanticEntry(22, true, PVariant())),
                          [](_tVariant* result, _tVariant* params, long, IMemoryManager* manager) {
                              // For the parameter "World" the result is "Hello, World".
                              return setWString(result, L"Hello, " + getWString(params), manager);
                          }),
                  PString("Приветствие"));
        addMethod(PMethod(PString("Fail"), PMethodSemantic(),
                          [](_tVariant*, _tVariant*, long, IMemoryManager*) -> bool {
                              raiseError(200, PString::format("device %s no opened", "cdd#7"));
                          }),
                  PString("Сбой"));
        addMethod(PMethod(PString("Twice"),
                          PMethodSemantic({PSemanticEntry(3, true, PVariant())}, PSemanticEntry(3, true, PVariant())),
                          [](_tVariant* result, _tVariant* params, long, IMemoryManager*) {
                              // The doubled value is stored with type 3, for example 21 becomes
                              // 42.
                              return setTypedValue(result, static_cast<uint32_t>(params[0].int32Value * 2), 3);
                          }),
                  PString("Дважды"));
        return true;
    }

    void shutDown() override { ++shutDownCount; }
    // Converts the host string and keeps it for chostLocaleIsRussian.
    void applyLocale(const char16_t* locale) override { lastLocale = fromHostString(locale); }
};

} // namespace

extern "C" {

void* chostCreateAddIn(void)
{
    // The pointer is converted to IComponentBase* before becoming void*, so the deleter must cast
    // back to that exact type.
    return static_cast<IComponentBase*>(new CHostAddIn);
}

// The way DestroyObject deletes an object.
void chostDeleteAddIn(void* component)
{
    // The virtual destructor reaches CHostAddIn and bumps destroyedCount.
    delete static_cast<IComponentBase*>(component);
}

int chostDestroyedCount(void)
{
    return destroyedCount;
}

int chostShutDownCount(void)
{
    return shutDownCount;
}

int chostLocaleIsRussian(void)
{
    // Returns 1 only when the last applied locale is exactly "ru_RU", and 0 before any applyLocale
    // call.
    return lastLocale == L"ru_RU";
}

} // extern "C"
