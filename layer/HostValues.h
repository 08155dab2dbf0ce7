#ifndef HOSTVALUES_H
#define HOSTVALUES_H

#include "layer/HostInterface.h"

#include "core/PByteArray.h"
#include "core/PVariant.h"

#include <cstdint>
#include <string>

// Reading and writing the host's value records and texts. Wide units go to
// the host one for one (Linux keeps the low 16 bits) and come back widened.
// No helper fails: a missing record or manager leaves things unwritten, and
// a text or block the host's manager refused leaves the record cleared
// (clearValue), so that no record claims bytes it does not point at.

// Copies `count` units (0: up to and including the terminator) into *buffer,
// allocating it with new[] when *buffer is null. Returns the units copied.
uint32_t copyWideToHost(char16_t** buffer, const wchar_t* source, uint32_t count);

// Host memory of `bytes` bytes from `manager` (not null), or null when the
// manager refused: what it stored while answering false is not ours to use.
void* hostMemory(IMemoryManager* manager, unsigned long bytes);

// A host-allocated copy of `text` with its terminator, (n + 1) * 2 bytes;
// *length (when given) receives n. Null without a manager or when refused,
// whatever the refusing manager stored.
char16_t* allocHostString(IMemoryManager* manager, const wchar_t* text, int* length = nullptr);

// The text of a wide-text record (type 22), else empty.
std::wstring getWString(const _tVariant* value);
// The bytes of a byte-block record (type 23), else an empty block.
PByteArray getBlob(const _tVariant* value);

// Type 0, no data pointer, length 0: a record that claims nothing.
void clearValue(_tVariant* value);

// The setters below answer false (their callers ignore the answer).
bool setTypedValue(_tVariant* value, uint64_t raw, unsigned short type);
bool setBool(_tVariant* value, bool flag);
bool setWString(_tVariant* value, const std::wstring& text, IMemoryManager* manager);
// Writes a tagged value; text and blocks need a manager, else type 0.
bool toHostVariant(_tVariant* value, const PVariant& source, IMemoryManager* manager);

#ifndef _WIN32
// A 32-bit integer from a numeric record; false (and *out untouched) otherwise.
// Floating-point values are truncated toward zero and wrap to the width.
bool getInt32(const _tVariant* value, int32_t* out);
// An unsigned long from a numeric record; false (and *out untouched) otherwise.
bool getULong(const _tVariant* value, unsigned long* out);
// Type 0; true when a record was given.
bool setVoid(_tVariant* value);
// Type 1; true when a record was given.
bool setRef(_tVariant* value);
// Type 23 with a host-allocated copy of the bytes; answers false.
bool setBlob(_tVariant* value, const void* data, unsigned long size, IMemoryManager* manager);
#endif

#endif // HOSTVALUES_H
