#ifndef PBYTEARRAY_H
#define PBYTEARRAY_H

#include "core/PIMemory.h"
#include "core/PSharedDataPtr.h"

#include <cstdint>

class PByteArrayPrivate
{
public:
    PByteArrayPrivate();
    PByteArrayPrivate(const PByteArrayPrivate& other);
    PByteArrayPrivate& operator=(const PByteArrayPrivate&) = delete;
    ~PByteArrayPrivate();

    // Allocates a zero-filled buffer when none is held; false otherwise.
    bool allocate(const uint32_t& size);
    // Frees the buffer when one is held; false otherwise.
    bool release();

    unsigned char* data = nullptr;
    uint32_t size = 0;
};

// Copy-on-write byte buffer.
class PByteArray : public PIMemory
{
public:
    PByteArray();
    PByteArray(const void* data, uint32_t size);
    explicit PByteArray(uint32_t size);
    PByteArray(const char* text);
    PByteArray(unsigned char fill, uint32_t size);
    PByteArray(const PByteArray& other);
    // Leaves `other` without a record: it may only be destroyed or assigned.
    PByteArray(PByteArray&& other) noexcept;
    PByteArray& operator=(const PByteArray& other);
    ~PByteArray() override;

    int type() const override;
    // Unshares the buffer first, for writing.
    void* data() override;
    const void* data() const override;
    uint32_t size() const override;
    virtual const void* constData() const;

private:
    PSharedDataPtr<PByteArrayPrivate> d;
};

#endif // PBYTEARRAY_H
