#ifndef PSHAREDDATAPTR_H
#define PSHAREDDATAPTR_H

#include "core/PPermanent.h"
#include "core/PStaticBlockAllocator.h"

#include <memory>
#include <utility>

// Copy-on-write holder of a shared private record.
// Copies share the record; data() gives the holder a record of its own first.
template <class T>
class PSharedDataPtr
{
public:
    explicit PSharedDataPtr(T* record)
        : m_record(record)
    {
    }

    // Shares a record made elsewhere: a new one from std::make_shared, or
    // the one empty record of a value class (sharedEmptyRecord).
    explicit PSharedDataPtr(std::shared_ptr<T> record)
        : m_record(std::move(record))
    {
    }

    PSharedDataPtr(const PSharedDataPtr& other)
        : m_record(other.m_record)
    {
    }

    // Leaves `other` without a record: it may only be destroyed or assigned.
    PSharedDataPtr(PSharedDataPtr&& other) noexcept
        : m_record(std::move(other.m_record))
    {
    }

    PSharedDataPtr& operator=(const PSharedDataPtr& other)
    {
        m_record = other.m_record;
        return *this;
    }

    PSharedDataPtr& operator=(PSharedDataPtr&& other) noexcept
    {
        if (this != &other)
            m_record = std::move(other.m_record);
        return *this;
    }

    virtual ~PSharedDataPtr()
    {
    }

    // Replaces a record shared with other holders by a copy of its own.
    virtual void detach()
    {
        if (m_record.use_count() > 1)
            m_record = std::make_shared<T>(*m_record);
    }

    // For writing: unshares first. The reference is to the holder's own
    // pointer: it follows the holder when the holder is assigned or detached.
    const std::shared_ptr<T>& data()
    {
        detach();
        return m_record;
    }

    // For reading: never unshares.
    const std::shared_ptr<T>& constData() const
    {
        return m_record;
    }

private:
    std::shared_ptr<T> m_record;
};

// The one empty record of a value class, shared by all its empty values
// instead of a new record each: a writer detaches from it first, since it is
// always shared. Made on first use in static storage and never destroyed:
// empty values made from a host's exit-time destructors still find it.
template <class T>
const std::shared_ptr<T>& sharedEmptyRecord()
{
    static PPermanent<std::shared_ptr<T>> record(std::allocate_shared<T>(PStaticBlockAllocator<T>()));
    return *record;
}

#endif // PSHAREDDATAPTR_H
