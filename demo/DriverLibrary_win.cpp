/*
 * Loads the driver library on Windows: the UTF-8 path is widened for LoadLibraryW, the four
 * functions are found with GetProcAddress, and FreeLibrary unloads the library in the destructor.
 */
#include "demo/DriverLibrary.h"

#include <windows.h>

namespace {

std::wstring widePath(const std::string& path)
{
    // With length -1 the count includes the terminating 0, so the string is trimmed by one after
    // conversion. A path that cannot be converted gives "", on which LoadLibraryW then fails.
    const int units = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    if (units <= 0)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, &wide[0], units);
    wide.resize(static_cast<size_t>(units - 1));
    return wide;
}

template <class Function>
Function entryPoint(void* handle, const char* name)
{
    // GetProcAddress returns a generic function pointer, and passing it through void* converts it
    // to the typed pointer.
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle), name)));
}

} // namespace

DriverLibrary::DriverLibrary(const std::string& path)
{
    handle = LoadLibraryW(widePath(path).c_str());
    if (!handle) {
        // GetLastError is read at once, before any other call can overwrite it.
        failure = "cannot load " + path + " (error " + std::to_string(GetLastError()) + ")";
        return;
    }
    getClassNames = entryPoint<GetClassNamesFunction>(handle, "GetClassNames");
    getClassObject = entryPoint<GetClassObjectFunction>(handle, "GetClassObject");
    destroyObject = entryPoint<DestroyObjectFunction>(handle, "DestroyObject");
    setPlatformCapabilities = entryPoint<SetPlatformCapabilitiesFunction>(handle, "SetPlatformCapabilities");
    if (!isLoaded())
        failure = "an exported function is missing in " + path;
}

DriverLibrary::~DriverLibrary()
{
    if (handle)
        FreeLibrary(static_cast<HMODULE>(handle));
}

bool DriverLibrary::exports(const char* name) const
{
    return handle && GetProcAddress(static_cast<HMODULE>(handle), name);
}
