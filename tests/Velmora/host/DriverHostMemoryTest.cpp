// The built library with a host memory manager that refuses: no record,
// out-parameter or name claims a text the host was never given, and the
// display goes on working.

#include "Velmora/host/DriverHost.h"

#include "Velmora/DisplayBytes.h"

#include "demo/HostText.h"

namespace
{

// Answers false to every request, storing nothing or a pointer it never
// allocated.
class RefusingMemory : public IMemoryManager
{
public:
    explicit RefusingMemory(void* stray)
        : stray(stray)
    {
    }

    bool allocate(void** out, unsigned long /*bytes*/) override
    {
        ++requests;
        if (out && stray)
            *out = stray;
        return false;
    }

    void* const stray;
    int requests = 0;
};

bool isBlockType(unsigned short type)
{
    return type == HostType::WideText || type == HostType::NarrowText || type == HostType::Blob;
}

// Every record of a call that holds a text or block points at host memory
// for its whole length; a record written from refused memory is cleared.
void expectNoRecordClaimsWhatItLacks(const HostCall& call, const void* stray)
{
    std::vector<_tVariant> records = call.params;
    records.push_back(call.result);
    for (size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i + 1 == records.size() ? std::string("result") : "parameter " + std::to_string(i));
        const _tVariant& record = records[i];
        if (isBlockType(record.type)) {
            EXPECT_NE(stray, record.block.data);
            if (record.block.length > 0) {
                EXPECT_NE(nullptr, record.block.data);
            }
        } else if (record.type == HostType::Empty) {
            EXPECT_EQ(nullptr, record.block.data);
            EXPECT_EQ(0u, record.block.length);
        }
    }
}

TEST_F(DriverHostTest, RefusedHostMemoryLeavesNoRecordClaimingAText)
{
    Pty line;
    if (!line.isOpen())
        GTEST_SKIP() << "no serial line";
    configure(line, displayBytes::Epson, 866, 0);
    const std::string id = open();
    const std::string refused = "Host memory refused";

    struct Case
    {
        const char* method;
        std::vector<HostArgument> arguments;
        // Fails for want of memory for a text; otherwise answers true.
        bool needsText;
    };
    // GetLastError comes after a failure, so that it has a message to give.
    const std::vector<Case> cases = {
        {"Version", {}, true},
        {"GetLastError", {HostArgument()}, true},
        {"GetDescription", std::vector<HostArgument>(7), true},
        {"GetParameters", {HostArgument()}, true},
        {"GetAdditionalActions", {HostArgument()}, true},
        {"Open", {HostArgument()}, true},
        {"SetParameter", {"Speed", 9600}, false},
        {"StringOutputOnCustomerDisplay", {id, "Итого\n12,50"}, false},
        {"ClearCustomerDisplay", {id}, false},
        {"GetOutputOptions", {id, HostArgument(), HostArgument()}, false},
        {"DoAdditionalAction", {}, false},
    };

    char strayBlock[64] = {};
    for (void* stray : {static_cast<void*>(nullptr), static_cast<void*>(strayBlock)}) {
        SCOPED_TRACE(stray ? "refusing with a stray pointer" : "refusing with no pointer");
        RefusingMemory refusing(stray);
        component->attachMemoryManager(&refusing);

        char16_t* name = reinterpret_cast<char16_t*>(strayBlock);
        EXPECT_FALSE(component->extensionName(&name));
        EXPECT_EQ(nullptr, name);
        for (long index = 0; index < component->methodCount(); ++index) {
            EXPECT_EQ(nullptr, component->methodName(index, 0));
            EXPECT_EQ(nullptr, component->methodName(index, 1));
        }

        for (const Case& c : cases) {
            SCOPED_TRACE(c.method);
            const size_t reports = host->reports.reports.size();
            const HostCall answer = call(c.method, c.arguments);
            expectNoRecordClaimsWhatItLacks(answer, stray);
            if (c.needsText) {
                EXPECT_FALSE(answer.succeeded);
                // The result record stays as passed (for Version it is the
                // refused text, left cleared).
                EXPECT_EQ(HostType::Empty, answer.resultType());
                ASSERT_EQ(reports + 1, host->reports.reports.size());
                EXPECT_EQ(refused, host->reports.reports.back().description);
                EXPECT_EQ(1, host->reports.reports.back().detailCode);
            } else {
                EXPECT_TRUE(answer.succeeded);
                EXPECT_EQ(reports, host->reports.reports.size());
            }
        }
        EXPECT_GT(refusing.requests, 0);

        // Nothing that writes to the display needs host memory.
        const std::string expected =
            displayBytes::output(displayBytes::Epson, 20, {"\x88\xE2\xAE\xA3\xAE", "12,50"})
            + displayBytes::clear(displayBytes::Epson, 20);
        EXPECT_EQ(expected, line.read(expected.size()));
        EXPECT_EQ("", line.readAll(50));
    }

    // A failed test is reported before its texts are refused.
    RefusingMemory refusing(nullptr);
    component->attachMemoryManager(&refusing);
    EXPECT_TRUE(set("Port", missingPortName()));
    const size_t reports = host->reports.reports.size();
    const HostCall test = call("DeviceTest", {HostArgument(), HostArgument()});
    EXPECT_FALSE(test.succeeded);
    EXPECT_EQ(HostType::Empty, test.type(0));
    EXPECT_EQ(HostType::Empty, test.resultType());
    ASSERT_EQ(reports + 2, host->reports.reports.size());
    EXPECT_EQ(200, host->reports.reports[reports].detailCode);
    EXPECT_EQ(refused, host->reports.reports[reports + 1].description);

    // With the host's memory back, everything answers as before; the devices
    // whose ids Open could not hand over were closed again.
    component->attachMemoryManager(&host->memory);
    EXPECT_EQ("3.0.1.6", call("Version").resultText());
    EXPECT_EQ(std::make_pair(int64_t(1), refused), lastError());
    char16_t* name = nullptr;
    EXPECT_TRUE(component->extensionName(&name));
    EXPECT_EQ(className, utf8Text(name));
    for (const char* closed : {"cdd#2", "cdd#3"}) {
        EXPECT_FALSE(call("ClearCustomerDisplay", {closed}).succeeded);
        EXPECT_EQ("Wrong device Id", lastError().second);
    }
    EXPECT_TRUE(call("Close", {id}).resultBool());
}

} // namespace
