// The cost of one text output through the built library, in counts that do
// not follow the machine: heap allocations (counted here) and instructions
// (counted by callgrind, see output-count.sh). One output is one host call
// of StringOutputOnCustomerDisplay: invokeFunction with the records the host
// made before, up to the bytes handed to the system. After a few warm-up
// outputs (first iconv module load, lazy binding) the counts are averaged
// over the measured outputs. Fails when the line receives other bytes.
//
//   velmora_output_count [warm-up outputs] [measured outputs]

#include "DriverDisplay.h"

#include "demo/HostText.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
}

namespace
{

// Allocations made by the measuring thread while an output runs; the
// library's own operator new ends in malloc too.
thread_local bool countingAllocations = false;
unsigned long allocationCount = 0;

void countAllocation()
{
    if (countingAllocations)
        ++allocationCount;
}

} // namespace

// The C runtime's allocator, counted.
extern "C" void* malloc(size_t size) noexcept
{
    countAllocation();
    return __libc_malloc(size);
}

extern "C" void* calloc(size_t count, size_t size) noexcept
{
    countAllocation();
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* block, size_t size) noexcept
{
    countAllocation();
    return __libc_realloc(block, size);
}

// One output, the host's call alone, outside the measurement: the warm-ups.
__attribute__((noinline)) bool unmeasuredOutput(IComponentBase* object, long index, _tVariant* result,
                                                _tVariant* params)
{
    return object->invokeFunction(index, result, params, 2);
}

// One measured output. Callgrind collects inside this function only
// (--toggle-collect=velmoraMeasuredOutput).
extern "C" __attribute__((noinline)) bool velmoraMeasuredOutput(IComponentBase* object, long index,
                                                                _tVariant* result, _tVariant* params)
{
    countingAllocations = true;
    const bool answer = object->invokeFunction(index, result, params, 2);
    countingAllocations = false;
    return answer;
}

namespace
{

int countArgument(int argc, char** argv, int position, int fallback)
{
    if (argc <= position)
        return fallback;
    const int value = std::atoi(argv[position]);
    return value > 0 ? value : fallback;
}

_tVariant textRecord(const std::u16string& text)
{
    _tVariant record = emptyRecord();
    record.type = HostType::WideText;
    record.block.data = const_cast<char16_t*>(text.c_str());
    record.block.length = static_cast<uint32_t>(text.size());
    return record;
}

} // namespace

int main(int argc, char** argv)
{
    const int warmUps = countArgument(argc, argv, 1, 5);
    const int outputs = countArgument(argc, argv, 2, 20);

    DriverDisplay driver;
    if (!driver.isOpen()) {
        std::fprintf(stderr, "driver: %s\n", driver.error().c_str());
        return 1;
    }
    Pty& line = driver.line();
    IComponentBase* object = driver.object();
    const long index = object->methodIndex(hostText("StringOutputOnCustomerDisplay").c_str());
    if (index < 0) {
        std::fprintf(stderr, "no method StringOutputOnCustomerDisplay\n");
        return 1;
    }

    // The records a host hands over: device id and text, and the result.
    const std::u16string id = hostText(driver.deviceId());
    const std::u16string text = hostText(DriverDisplay::shownText());
    std::vector<_tVariant> params = {textRecord(id), textRecord(text)};
    _tVariant result = emptyRecord();

    std::string expected;
    for (const std::string& bytes : DriverDisplay::outputWrites())
        expected += bytes;

    bool shown = true;
    for (int i = 0; i < warmUps; ++i)
        shown = unmeasuredOutput(object, index, &result, params.data()) && shown;
    line.read(static_cast<size_t>(warmUps) * expected.size());

    allocationCount = 0;
    for (int i = 0; i < outputs; ++i) {
        result = emptyRecord();
        shown = velmoraMeasuredOutput(object, index, &result, params.data()) && result.type == HostType::Bool
                && result.boolValue && shown;
    }
    const unsigned long allocations = allocationCount;

    std::string received = line.read(static_cast<size_t>(outputs) * expected.size());
    received += line.readAll(50);
    std::string expectedAll;
    for (int i = 0; i < outputs; ++i)
        expectedAll += expected;
    if (!shown || received != expectedAll) {
        std::fprintf(stderr, "the outputs failed or put other bytes on the line (%zu bytes, expected %zu)\n",
                     received.size(), expectedAll.size());
        return 1;
    }

    std::printf("outputs: %d measured after %d warm-up outputs\n", outputs, warmUps);
    std::printf("allocations per output: %.1f\n", static_cast<double>(allocations) / outputs);
    std::fflush(stdout);
    return 0;
}
