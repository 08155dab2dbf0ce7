/*
 * Loads the driver library with dlopen and looks up its four exported functions by name. A missing
 * function leaves the library loaded but isLoaded false, with the reason in failure.
 */
#include "demo/DriverLibrary.h"

#include <dlfcn.h>

DriverLibrary::DriverLibrary(const std::string& path)
{
    // RTLD_NOW resolves every symbol at load, so a missing dependency fails here rather than at a
    // later call.
    handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* message = dlerror();
        failure = message ? message : "cannot load " + path;
        return;
    }
    getClassNames = reinterpret_cast<GetClassNamesFunction>(dlsym(handle, "GetClassNames"));
    getClassObject = reinterpret_cast<GetClassObjectFunction>(dlsym(handle, "GetClassObject"));
    destroyObject = reinterpret_cast<DestroyObjectFunction>(dlsym(handle, "DestroyObject"));
    setPlatformCapabilities =
        reinterpret_cast<SetPlatformCapabilitiesFunction>(dlsym(handle, "SetPlatformCapabilities"));
    if (!isLoaded())
        failure = "an exported function is missing in " + path;
}

DriverLibrary::~DriverLibrary()
{
    if (handle)
        dlclose(handle);
}

bool DriverLibrary::exports(const char* name) const
{
    return handle && dlsym(handle, name);
}
