#include "Velmora/Exports.h"

#include "Velmora/Velmora.h"

#include "core/PFailure.h"
#include "core/PString.h"

#include <cstdint>
#include <string>

namespace
{
// Filled by the first GetClassNames; lives until the library is unloaded.
std::u16string classNamesBuffer;
}

const char16_t* GetClassNames()
{
    if (classNamesBuffer.empty())
        captureError([] { classNamesBuffer = toHostString(componentClassName); });
    return classNamesBuffer.c_str();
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
