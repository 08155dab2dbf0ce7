#ifndef TESTS_LAYER_TESTHOST_H
#define TESTS_LAYER_TESTHOST_H

#include "layer/HostInterface.h"

#include <string>
#include <vector>

// A memory manager that records every request and owns what it gives out.
class RecordingMemoryManager : public IMemoryManager
{
public:
    RecordingMemoryManager() {}
    ~RecordingMemoryManager() override;

    bool allocate(void** out, unsigned long bytes) override;

    std::vector<unsigned long> requests;
    // Answer false, storing strayOnRefusal (when not null) as a careless
    // host might.
    bool refuse = false;
    void* strayOnRefusal = nullptr;
    // Throw from allocate.
    bool fail = false;

private:
    RecordingMemoryManager(const RecordingMemoryManager&) = delete;
    RecordingMemoryManager& operator=(const RecordingMemoryManager&) = delete;

    std::vector<void*> blocks;
};

struct PostedError
{
    unsigned short code;
    std::u16string source;
    std::u16string description;
    long detailCode;
};

// A host connection that records every postError call.
class RecordingConnection : public HostConnection
{
public:
    bool postError(unsigned short code, const char16_t* source, const char16_t* description,
                   long detailCode) override;

    std::vector<PostedError> posts;
    // Throw from postError (after recording).
    bool fail = false;
};

// A host value record filled with a marker byte, so that untouched bytes show.
_tVariant markedRecord(unsigned char marker = 0xAB);

// A wide-text record pointing at `units` (kept by the caller).
_tVariant wideTextRecord(const std::u16string& units);

#endif // TESTS_LAYER_TESTHOST_H
