// A host that loads the built library, uses it and unloads it, over and
// over. A "used" cycle opens a display on a serial line, shows a text, reads
// the texts in English and Russian, closes, shuts down and destroys its
// object; a "bare" cycle only makes and destroys one. Every cycle must give
// back what loading and using took: under memcheck any lost block fails the
// program; the program itself compares the next free thread-local key (and
// on Windows the C runtime's heap in use) after the first cycle and after
// the last.
// Usage: UnloadCyclesHost used|bare CYCLES

#include "Velmora/DisplayBytes.h"
#include "Velmora/host/LibraryFile.h"
#include "Velmora/host/ProcessResources.h"

#include "demo/DriverLibrary.h"
#include "demo/HostSession.h"

#include "support/Pty.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{

// ctest's code for a skipped test.
const int skipped = 77;

#ifdef _WIN32
// What winpthreads, linked into the library, keeps of every load and never
// gives back (mingw-w64 10): the record it makes for a thread it did not
// start the first time that thread enters it (480 bytes, and a 256-byte list
// of such records), released only when that thread ends while the library is
// still loaded, and the two mutexes it makes on their first lock (24 bytes
// each: its own record lock and the C++ runtime's lock of function-local
// statics). Any growth beyond that fails.
const long long winpthreadsBytesPerCycle = 480 + 256 + 2 * 24;
#endif

bool check(bool passed, int cycle, const std::string& what)
{
    if (!passed)
        std::fprintf(stderr, "cycle %d: %s\n", cycle, what.c_str());
    return passed;
}

struct LanguageTexts
{
    const char16_t* locale;
    const char* description;
    const char* parametersCaption;
};

const LanguageTexts languages[] = {
    {u"en_US", "Tarn: Customer Display", "<Group Caption=\"Connection parameters\">"},
    {u"ru_RU", "Tarn: Дисплей покупатетя", "<Group Caption=\"Праметры связи\">"},
};

bool readTexts(HostSession& host, int cycle)
{
    bool passed = true;
    for (const LanguageTexts& language : languages) {
        host.component()->applyLocale(language.locale);
        const HostCall version = host.call("Version");
        passed &= check(version.succeeded && version.resultText() == "3.0.1.6", cycle, "Version");
        const HostCall description = host.call("GetDescription", std::vector<HostArgument>(7));
        passed &= check(description.resultBool() && description.text(0) == language.description, cycle,
                        std::string("GetDescription: ") + description.text(0));
        const HostCall parameters = host.call("GetParameters", {HostArgument()});
        passed &= check(parameters.resultBool()
                            && parameters.text(0).find(language.parametersCaption) != std::string::npos,
                        cycle, "GetParameters");
    }
    return passed;
}

// Open, one text on the display, the texts in both languages, Close.
bool useDisplay(HostSession& host, Pty& line, int cycle)
{
    std::string failure;
    const std::string id = host.openDisplay(line.portName(), displayBytes::Epson, 866, 0, &failure);
    if (!check(!id.empty(), cycle, failure))
        return false;
    bool passed = check(host.call("StringOutputOnCustomerDisplay", {id, "Итого\n12,50"}).resultBool(), cycle,
                        "StringOutputOnCustomerDisplay");
    const std::string expected =
        displayBytes::output(displayBytes::Epson, 20, {"\x88\xE2\xAE\xA3\xAE", "12,50"});
    passed &= check(line.read(expected.size()) == expected, cycle, "the text's bytes on the line");
    passed &= readTexts(host, cycle);
    passed &= check(host.call("Close", {id}).resultBool(), cycle, "Close");
    return passed;
}

// Loads the library, makes an object, uses it when there is a line, destroys
// it and unloads the library.
bool runCycle(const std::string& file, Pty* line, int cycle)
{
    DriverLibrary library(file);
    if (!check(library.isLoaded(), cycle, "library not loaded: " + library.error()))
        return false;
    IComponentBase* component = nullptr;
    library.getClassObject(library.getClassNames(), &component);
    if (!check(component != nullptr, cycle, "no object"))
        return false;
    bool passed = true;
    if (line) {
        HostSession host(component);
        passed = check(host.start(), cycle, "startUp") && useDisplay(host, *line, cycle);
        component->shutDown();
    }
    passed &= check(library.destroyObject(&component) == 0, cycle, "DestroyObject");
    return passed;
}

} // namespace

int main(int argc, char** argv)
{
    const bool used = argc == 3 && std::strcmp(argv[1], "used") == 0;
    const int cycles = argc == 3 ? std::atoi(argv[2]) : 0;
    if ((!used && (argc != 3 || std::strcmp(argv[1], "bare") != 0)) || cycles < 2) {
        std::fprintf(stderr, "usage: %s used|bare CYCLES (2 or more)\n", argv[0]);
        return 2;
    }
    Pty line;
    if (used && !line.isOpen()) {
        std::puts("no serial line to test on: skipped");
        return skipped;
    }
    const std::string file = libraryFile();
    Pty* usedLine = used ? &line : nullptr;

    // The first cycle takes what the process keeps once and for all.
    if (!runCycle(file, usedLine, 1))
        return 1;
    const unsigned long keyBefore = nextThreadKey();
#ifdef _WIN32
    const long long heapBefore = static_cast<long long>(runtimeHeapInUse());
#endif
    for (int cycle = 2; cycle <= cycles; ++cycle) {
        if (!runCycle(file, usedLine, cycle))
            return 1;
    }
    const unsigned long keyAfter = nextThreadKey();
#ifdef _WIN32
    // Measured before anything is printed: the first output takes a buffer.
    const long long heapGrowth = static_cast<long long>(runtimeHeapInUse()) - heapBefore;
#endif
    bool passed = true;
    std::printf("%d %s cycles: next free thread-local key %lu after the first, %lu after the last\n", cycles,
                argv[1], keyBefore, keyAfter);
    if (keyAfter != keyBefore) {
        std::printf("thread-local keys taken and not given back: %ld\n",
                    static_cast<long>(keyAfter) - static_cast<long>(keyBefore));
        passed = false;
    }
#ifdef _WIN32
    std::printf("C runtime heap in use: %+lld bytes over the cycles after the first (%+lld a cycle)\n", heapGrowth,
                heapGrowth / (cycles - 1));
    if (heapGrowth > winpthreadsBytesPerCycle * (cycles - 1)) {
        std::printf("the C runtime's heap grew by more than winpthreads keeps\n");
        passed = false;
    }
#endif
    return passed ? 0 : 1;
}
