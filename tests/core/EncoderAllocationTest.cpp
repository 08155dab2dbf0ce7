#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include "core/PEncoding.h"
#include "core/PEncodingFactory.h"

// Counts the allocations made through operator new while counting is on.
// Everything else behaves as the standard allocator.
namespace {
std::atomic<bool> countingAllocations(false);
std::atomic<int> allocationCount(0);
}

void* operator new(std::size_t size)
{
    if (countingAllocations)
        ++allocationCount;
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}

// The blocks come from malloc above, which the compiler cannot see.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
#pragma GCC diagnostic pop

namespace {

int allocationsOf(const PEncoding& encoder, const std::wstring& text, std::string& result)
{
    allocationCount = 0;
    countingAllocations = true;
    result = encoder.encode(text);
    countingAllocations = false;
    return allocationCount;
}

// A 40-character display line costs one allocation: its result.
TEST(EncoderAllocations, FortyCharacterLineAllocatesOnlyItsResult)
{
    // "Tổng cộng: 125.000 đồng - Cảm ơn quý khách" cut to 40 characters.
    const std::wstring vietnamese =
        std::wstring(L"T\u1ED5ng c\u1ED9ng: 125.000 \u0111\u1ED3ng - C\u1EA3m \u01A1n qu\u00FD kh\u00E1ch").substr(0, 40);
    // "Итого к оплате: 1250 руб. Спасибо!" padded to 40 characters.
    std::wstring cyrillic = L"\u0418\u0442\u043E\u0433\u043E \u043A \u043E\u043F\u043B\u0430\u0442\u0435: 1250 \u0440\u0443\u0431.";
    cyrillic.resize(40, L' ');
    ASSERT_EQ(vietnamese.size(), 40u);

    PEncodingFactory factory;
    for (const auto& row : factory.encodings()) {
        if (row.first == 0)
            continue;
        std::unique_ptr<PEncoding> encoder(factory.create(row.first));
        const std::wstring& text = row.second.codePage != 0 ? cyrillic : vietnamese;
        std::string result;
        // iconv keeps its converter state in memory of its own; only operator new is counted.
        EXPECT_EQ(allocationsOf(*encoder, text, result), 1) << row.first;
        EXPECT_GE(result.size(), 40u) << row.first;
    }
}

} // namespace
