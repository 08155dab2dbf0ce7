// Fuzz target: PTranslation::load over any document.

#include "layer/PTranslation.h"

#include "core/PError.h"
#include "core/PLocale.h"
#include "core/PString.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string document(reinterpret_cast<const char*>(data), size);
    const PString sentinel("VELMORA_FUZZ_SENTINEL");

    PTranslation table;
    table.addText(sentinel, PLocale::Ru, PString("kept"));
    const PTranslation copy = table;

    PError error;
    const bool loaded = table.load(document, &error);
    if (loaded != (error.code() == 0))
        std::abort();
    if (!loaded && error.code() != 100)
        std::abort();
    // A refused document adds nothing and changes nothing.
    if (!loaded && table.text(sentinel, PString(), PLocale::Ru) != PString("kept"))
        std::abort();
    // The copy made before keeps its own texts.
    if (copy.text(sentinel, PString(), PLocale::Ru) != PString("kept")
        || copy.text(PString("VK_CD_SID_TEST_DATA_ID"), PString("none"), PLocale::En) != PString("none"))
        std::abort();
    // Without an outcome record the same failure is thrown.
    try {
        PTranslation other;
        if (!other.load(document) || !loaded)
            std::abort();
    } catch (const PError& thrown) {
        if (loaded || thrown.code() != error.code())
            std::abort();
    }

    table.text(PString("VK_CD_SID_TEST_DATA_ID"), PString(), PLocale::En);
    table.text(PString("VK_CD_SID_TEST_DATA_ID"), PString(), PLocale::Ru);
    return 0;
}
