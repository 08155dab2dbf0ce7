/* What a C host needs of its platform: loading a library by path, and a
 * serial line whose far end it reads. */
#ifndef TESTS_SUPPORT_CHOSTPLATFORM_H
#define TESTS_SUPPORT_CHOSTPLATFORM_H

#include <stdbool.h>
#include <stddef.h>

/* `path` as the build names it (a Unix path; wine reaches it on drive Z). */
void* chostLoadLibrary(const char* path);
void* chostFunction(void* library, const char* name);
void chostFreeLibrary(void* library);

/* Opens a line for a test; false when this machine offers none. */
bool chostLineOpen(void);
/* The port name the driver opens the line by, as a NUL-ended ASCII text. */
const char* chostLinePortName(void);
/* A port name that opens no device. */
const char* chostMissingPortName(void);
/* Reads up to `count` bytes from the far end within `timeoutMs`; the number read. */
size_t chostLineRead(unsigned char* bytes, size_t count, int timeoutMs);
void chostLineClose(void);

#endif /* TESTS_SUPPORT_CHOSTPLATFORM_H */
