/*
 * Implements the host test doubles declared in TestHost.h. The memory manager logs each request,
 * can throw or refuse, and frees every block it handed out when it is destroyed. The connection
 * records each post before it may throw. The record helpers build host values for the tests.
 */
#include "TestHost.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

RecordingMemoryManager::~RecordingMemoryManager()
{
    for (void* block : blocks)
        std::free(block);
}

bool RecordingMemoryManager::allocate(void** out, unsigned long bytes)
{
    // The size is logged before the fail and refuse checks, so thrown and refused requests are
    // counted too.
    requests.push_back(bytes);
    if (fail)
        throw std::runtime_error("allocation failed");
    if (refuse) {
        if (strayOnRefusal)
            *out = strayOnRefusal;
        return false;
    }
    // A zero-byte request still gets one byte. The 0x5A fill makes bytes the caller never wrote
    // easy to spot.
    void* block = std::malloc(bytes ? bytes : 1);
    std::memset(block, 0x5A, bytes ? bytes : 1);
    blocks.push_back(block);
    *out = block;
    return true;
}

bool RecordingConnection::postError(unsigned short code, const char16_t* source, const char16_t* description,
                                    long detailCode)
{
    // Null strings are recorded as empty. Recording happens before the optional throw, so tests
    // still see the post.
    posts.push_back(PostedError{code, source ? source : u"", description ? description : u"", detailCode});
    if (fail)
        throw std::runtime_error("post failed");
    return true;
}

_tVariant markedRecord(unsigned char marker)
{
    _tVariant record;
    std::memset(&record, marker, sizeof(record));
    return record;
}

_tVariant wideTextRecord(const std::u16string& units)
{
    _tVariant record = markedRecord(0);
    record.type = 22;
    // The record borrows the caller's buffer. length counts UTF-16 units without the terminator,
    // for example 3 for "abc".
    record.block.data = const_cast<char16_t*>(units.c_str());
    record.block.length = static_cast<uint32_t>(units.size());
    return record;
}
