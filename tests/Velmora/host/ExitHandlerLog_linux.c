/* Preloaded into a host program: logs every exit-time destructor that the
 * driver library registers, as the offsets of the handler and of its object
 * in the library, one line each. VELMORA_EXIT_LOG names the log file,
 * VELMORA_EXIT_LOG_LIBRARY the library's file name. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef int (*AtExitFn)(void (*handler)(void*), void* object, void* dso);

static int fromLibrary(const Dl_info* info, const char* library)
{
    const char* slash = info->dli_fname ? strrchr(info->dli_fname, '/') : NULL;
    const char* name = slash ? slash + 1 : info->dli_fname;
    return name && strcmp(name, library) == 0;
}

int __cxa_atexit(void (*handler)(void*), void* object, void* dso)
{
    static AtExitFn next;
    if (!next)
        next = (AtExitFn)dlsym(RTLD_NEXT, "__cxa_atexit");
    const char* log = getenv("VELMORA_EXIT_LOG");
    const char* library = getenv("VELMORA_EXIT_LOG_LIBRARY");
    Dl_info info;
    if (log && library && dladdr((void*)handler, &info) && fromLibrary(&info, library)) {
        FILE* file = fopen(log, "a");
        if (file) {
            const char* base = (const char*)info.dli_fbase;
            fprintf(file, "%lx %lx\n", (unsigned long)((const char*)handler - base),
                    (unsigned long)((const char*)object - base));
            fclose(file);
        }
    }
    return next(handler, object, dso);
}
