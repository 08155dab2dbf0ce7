#ifndef EXPORTS_H
#define EXPORTS_H

#include "layer/HostInterface.h"

// The library's only exported functions, under plain C names.
#ifdef _WIN32
#define VELMORA_EXPORT __declspec(dllexport)
#else
#define VELMORA_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {

// The class names the library offers: "CustomerDisplayTarn". The text stays
// valid until the library is unloaded.
VELMORA_EXPORT const char16_t* GetClassNames();

// Creates a new add-in object into an empty slot and answers its address as
// a long (on Windows its low 32 bits); a filled slot gives 0. The name is
// not looked at.
VELMORA_EXPORT long GetClassObject(const char16_t* className, IComponentBase** component);

// Deletes the object in the slot and empties it: 0; an empty slot gives -1.
VELMORA_EXPORT long DestroyObject(IComponentBase** component);

// Answers 1.
VELMORA_EXPORT int SetPlatformCapabilities(int capabilities);
}

#endif // EXPORTS_H
