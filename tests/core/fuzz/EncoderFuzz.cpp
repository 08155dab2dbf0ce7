// Fuzz target: the display encoders made by PEncodingFactory, over any code-set
// id and any wide text (surrogates, NUL and values beyond Unicode included).

#include "core/PEncoding.h"
#include "core/PEncodingFactory.h"

#include "core/fuzz/FuzzText.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

const PEncodingFactory& factory()
{
    static const PEncodingFactory made;
    return made;
}

// Every id of the factory's table, in its order.
const std::vector<int>& knownIds()
{
    static const std::vector<int> ids = [] {
        std::vector<int> found;
        for (const auto& row : factory().encodings())
            found.push_back(row.first);
        return found;
    }();
    return ids;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const int id = input.ConsumeBool()
        ? knownIds().at(input.ConsumeIntegralInRange<size_t>(0, knownIds().size() - 1))
        : input.ConsumeIntegral<int>();
    const std::wstring text = fuzzWideText(input.ConsumeRemainingBytesAsString());

    // An encoder exactly for the ids of the table.
    std::unique_ptr<PEncoding> encoder(factory().create(id));
    if (!encoder != !factory().contains(id))
        std::abort();
    if (!encoder)
        return 0;

    // Throws only for a code set the system cannot convert, and this one
    // converts all five; the same text gives the same bytes every time.
    const std::string bytes = encoder->encode(text);
    if (encoder->encode(text) != bytes)
        std::abort();
    // Every unit gives at least one byte ("?" when the code set lacks it), so
    // a text never vanishes; only code set 0 yields nothing.
    if (id != 0 && !text.empty() && bytes.empty())
        std::abort();
    if (id == 0 && !bytes.empty())
        std::abort();
    return 0;
}
