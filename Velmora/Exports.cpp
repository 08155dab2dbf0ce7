#include "Velmora/Exports.h"

#include "Velmora/Velmora.h"

#include "core/PFailure.h"

#include <cstdint>

// Constant text: the pointer holds for every call until the library is
// unloaded, also from a host's exit-time destructors.
const char16_t* GetClassNames()
{
    return classNameList;
}

long GetClassObject(const char16_t* /*className*/, IComponentBase** component)
{
    if (!component || *component)
        return 0;
    IComponentBase* object = nullptr;
    captureError([&] { object = new Velmora(); });
    if (!object)
        return 0;
    *component = object;
    return static_cast<long>(reinterpret_cast<uintptr_t>(object));
}

long DestroyObject(IComponentBase** component)
{
    if (!component || !*component)
        return -1;
    delete *component;
    *component = nullptr;
    return 0;
}

int SetPlatformCapabilities(int /*capabilities*/)
{
    return 1;
}
