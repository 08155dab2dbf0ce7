/* Preloaded into a host program: a system whose iconv lacks some charsets.
 * iconv_open answers (iconv_t)-1 with errno EINVAL, as glibc does for a
 * charset it has no converter for, when either charset is named in
 * VELMORA_REFUSED_CHARSETS (comma-separated, case-insensitive; a "//" suffix
 * is not compared). Every other call goes to the real iconv_open. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <iconv.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

typedef iconv_t (*IconvOpenFn)(const char* tocode, const char* fromcode);

static size_t nameLength(const char* charset)
{
    const char* suffix = strstr(charset, "//");
    return suffix ? (size_t)(suffix - charset) : strlen(charset);
}

static int refused(const char* charset)
{
    const char* list = getenv("VELMORA_REFUSED_CHARSETS");
    const size_t length = nameLength(charset);
    while (list && *list) {
        const char* comma = strchr(list, ',');
        const size_t listed = comma ? (size_t)(comma - list) : strlen(list);
        if (listed == length && strncasecmp(list, charset, length) == 0)
            return 1;
        list = comma ? comma + 1 : NULL;
    }
    return 0;
}

iconv_t iconv_open(const char* tocode, const char* fromcode)
{
    static IconvOpenFn next;
    if (refused(tocode) || refused(fromcode)) {
        errno = EINVAL;
        return (iconv_t)-1;
    }
    if (!next)
        next = (IconvOpenFn)dlsym(RTLD_NEXT, "iconv_open");
    return next(tocode, fromcode);
}
