#ifndef DEMO_DRIVERLIBRARY_H
#define DEMO_DRIVERLIBRARY_H

#include "layer/HostInterface.h"

#include <string>

// The driver library loaded as a host loads it: by path, reaching it only
// through its four exported functions.
class DriverLibrary
{
public:
    typedef const char16_t* (*GetClassNamesFunction)();
    typedef long (*GetClassObjectFunction)(const char16_t* className, IComponentBase** component);
    typedef long (*DestroyObjectFunction)(IComponentBase** component);
    typedef int (*SetPlatformCapabilitiesFunction)(int capabilities);

    explicit DriverLibrary(const std::string& path);
    // Unloads the library.
    ~DriverLibrary();

    // Loaded and all four functions found.
    bool isLoaded() const
    {
        return handle && getClassNames && getClassObject && destroyObject && setPlatformCapabilities;
    }
    // Why loading failed.
    std::string error() const { return failure; }
    // Whether the library exports a function of that name.
    bool exports(const char* name) const;

    GetClassNamesFunction getClassNames = nullptr;
    GetClassObjectFunction getClassObject = nullptr;
    DestroyObjectFunction destroyObject = nullptr;
    SetPlatformCapabilitiesFunction setPlatformCapabilities = nullptr;

private:
    DriverLibrary(const DriverLibrary&) = delete;
    DriverLibrary& operator=(const DriverLibrary&) = delete;

    void* handle = nullptr;
    std::string failure;
};

#endif // DEMO_DRIVERLIBRARY_H
