/*
 * Checks on Windows that slot 0 of each host interface part runs the whole object's destructor
 * when reached through any of the add-in's bases; a minimal add-in counts its destructions.
 */
#include "TestHost.h"

#include "layer/PlatformNativeBase.h"

#include <gtest/gtest.h>

#include <new>

namespace {

int destroyed = 0;

class SlotAddIn : public PlatformNativeBase
{
public:
    SlotAddIn()
        : PlatformNativeBase(PString("SlotAddIn"))
    {
    }
    ~SlotAddIn() override { ++destroyed; }
    void shutDown() override {}
    void applyLocale(const char16_t*) override {}
};

} // namespace

// Slot 0 of each interface part is the host compiler's deleting destructor.
TEST(HostInterfaceWindows, SlotZeroDestroysAndFreesOnBitZero)
{
    destroyed = 0;
    SlotAddIn* addIn = new SlotAddIn;
    // Arguments 1 and 3 both have bit 0 set, and each destroys a heap object through a different
    // base.
    static_cast<IInitDoneBase*>(addIn)->deletingDestructor(1);
    EXPECT_EQ(1, destroyed);

    addIn = new SlotAddIn;
    static_cast<LocaleBase*>(addIn)->deletingDestructor(3);
    EXPECT_EQ(2, destroyed);

    alignas(SlotAddIn) unsigned char place[sizeof(SlotAddIn)];
    SlotAddIn* inPlace = new (place) SlotAddIn;
    // With 0 the object sits in stack storage, so it must be destroyed without being freed; the
    // answer is its IComponentBase address.
    void* answer = static_cast<ILanguageExtenderBase*>(inPlace)->deletingDestructor(0);
    EXPECT_EQ(3, destroyed);
    EXPECT_EQ(static_cast<void*>(static_cast<IComponentBase*>(inPlace)), answer);
}

TEST(HostInterfaceWindows, HostServicesOfOurOwnHaveSlotZeroToo)
{
    RecordingConnection* connection = new RecordingConnection;
    // These pass simply by not crashing when destroyed through slot 0.
    static_cast<IInterfaceRoot*>(connection)->deletingDestructor(1);
    RecordingMemoryManager* manager = new RecordingMemoryManager;
    static_cast<IInterfaceRoot*>(manager)->deletingDestructor(1);
    SUCCEED();
}
