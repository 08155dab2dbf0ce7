/*
 * Tests a copy-on-write holder. Copies share one record until data() is called on a shared one,
 * which copies it, while constData() only reads. CountedRecord counts those copies in a static
 * that the fixture zeroes before each test.
 */
#include "core/PSharedDataPtr.h"

#include <gtest/gtest.h>

namespace {

struct CountedRecord
{
    static int copies;

    CountedRecord() {}
    CountedRecord(const CountedRecord& other)
        : value(other.value)
    {
        ++copies;
    }

    int value = 0;
};

int CountedRecord::copies = 0;

class PSharedDataPtrTest : public ::testing::Test
{
protected:
    void SetUp() override { CountedRecord::copies = 0; }
};

TEST_F(PSharedDataPtrTest, CopiesShareUntilOneWrites)
{
    PSharedDataPtr<CountedRecord> a(new CountedRecord());
    a.data()->value = 1;
    PSharedDataPtr<CountedRecord> b(a);
    EXPECT_EQ(a.constData().get(), b.constData().get());
    EXPECT_EQ(0, CountedRecord::copies);

    // b still shares a's record, so this write copies it once for b, and a keeps value 1.
    b.data()->value = 2;
    EXPECT_EQ(1, CountedRecord::copies);
    EXPECT_NE(a.constData().get(), b.constData().get());
    EXPECT_EQ(1, a.constData()->value);
    EXPECT_EQ(2, b.constData()->value);

    // Neither is shared any more: further writes copy nothing.
    a.data()->value = 3;
    b.data()->value = 4;
    EXPECT_EQ(1, CountedRecord::copies);
    EXPECT_EQ(3, a.constData()->value);
}

TEST_F(PSharedDataPtrTest, AssignmentSharesAndReleases)
{
    PSharedDataPtr<CountedRecord> a(new CountedRecord());
    PSharedDataPtr<CountedRecord> b(new CountedRecord());
    std::weak_ptr<CountedRecord> oldOfB = b.constData();
    b = a;
    // Assignment released the last holder of b's former record, so the weak pointer has expired.
    EXPECT_TRUE(oldOfB.expired());
    EXPECT_EQ(a.constData().get(), b.constData().get());

    const CountedRecord* record = a.constData().get();
    // Self-assignment keeps the record and copies nothing.
    a = a;
    EXPECT_EQ(record, a.constData().get());
    EXPECT_EQ(0, CountedRecord::copies);
}

struct TracingHolder : PSharedDataPtr<CountedRecord>
{
    TracingHolder()
        : PSharedDataPtr<CountedRecord>(new CountedRecord())
    {
    }
    void detach() override
    {
        ++detachCalls;
        PSharedDataPtr<CountedRecord>::detach();
    }
    int detachCalls = 0;
};

TEST_F(PSharedDataPtrTest, DataDetachesThroughTheVirtualSlot)
{
    TracingHolder holder;
    PSharedDataPtr<CountedRecord>& base = holder;
    base.data();
    base.constData();
    // Only data() calls detach(), and it does so even with an unshared record, reaching the
    // override through a base reference; constData() adds no call.
    EXPECT_EQ(1, holder.detachCalls);
}

} // namespace
