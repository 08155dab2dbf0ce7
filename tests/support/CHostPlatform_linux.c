/* Gives the C host its Linux platform: libraries loaded with dlopen, and a pseudo-terminal as the
   serial line. The line functions share the static master, slave and portName. chostLineOpen must
   succeed before chostLinePortName names anything; chostLineRead reads the master end, and
   chostLineClose closes both ends and resets them to -1. */
#define _XOPEN_SOURCE 700
#define _DEFAULT_SOURCE

#include "support/CHostPlatform.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

static int master = -1;
/* Held open so the line never hangs up between the driver's own opens. */
static int slave = -1;
static char portName[64];

void* chostLoadLibrary(const char* path)
{
    /* RTLD_NOW resolves every symbol at load, so an unresolved one fails here. The loader's
       message is then printed. */
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        printf("%s\n", dlerror());
    return library;
}

void* chostFunction(void* library, const char* name)
{
    return library ? dlsym(library, name) : NULL;
}

void chostFreeLibrary(void* library)
{
    if (library)
        dlclose(library);
}

bool chostLineOpen(void)
{
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0)
        return false;
    const char* name = NULL;
    /* Only names under "/dev/" that fit in portName are accepted; for example, "/dev/pts/3" is
       kept as "pts/3". Any failure closes whatever was opened. */
    if (grantpt(master) != 0 || unlockpt(master) != 0 || !(name = ptsname(master))
        || strncmp(name, "/dev/", 5) != 0 || strlen(name + 5) >= sizeof(portName)) {
        chostLineClose();
        return false;
    }
    strcpy(portName, name + 5);
    struct termios settings;
    if (tcgetattr(master, &settings) == 0) {
        /* Raw mode passes bytes through unchanged. */
        cfmakeraw(&settings);
        tcsetattr(master, TCSANOW, &settings);
    }
    slave = open(name, O_RDWR | O_NOCTTY);
    /* The line counts as open only once the slave end is held as well. */
    return slave >= 0;
}

const char* chostLinePortName(void)
{
    return portName;
}

const char* chostMissingPortName(void)
{
    return "velmora-no-such-device";
}

static long long nowMs(void)
{
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

/* Each poll waits only for the time still left. A timeout, error or empty read ends the loop, and
   the bytes read so far are returned. */
size_t chostLineRead(unsigned char* bytes, size_t count, int timeoutMs)
{
    size_t got = 0;
    const long long deadline = nowMs() + timeoutMs;
    while (master >= 0 && got < count) {
        const long long left = deadline - nowMs();
        if (left <= 0)
            break;
        struct pollfd ready = {master, POLLIN, 0};
        if (poll(&ready, 1, (int)left) <= 0)
            break;
        const ssize_t n = read(master, bytes + got, count - got);
        if (n <= 0)
            break;
        got += (size_t)n;
    }
    return got;
}

void chostLineClose(void)
{
    if (slave >= 0)
        close(slave);
    if (master >= 0)
        close(master);
    /* Both ends are reset, so a repeated close or a later read does nothing. */
    slave = master = -1;
}
