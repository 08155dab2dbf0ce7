#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AllocationCount.h"

#include "core/PEncoding.h"
#include "core/PEncodingFactory.h"

namespace {

int allocationsOf(const PEncoding& encoder, const std::wstring& text, std::string& result)
{
    AllocationCount count;
    result = encoder.encode(text);
    return count.stop();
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
