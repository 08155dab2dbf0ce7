// Loads the driver library as a host does, opens a display on a
// pseudo-terminal, shows a two-line text on it and prints what the display
// received, decoded into its two lines.

#include "demo/DisplayScreen.h"
#include "demo/DriverLibrary.h"
#include "demo/HostSession.h"

#include "support/Pty.h"

#include <iconv.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

const int columns = 20;
// The second line is Cyrillic, which code page 866 holds; that is the code page the display is
// opened with below.
const char* const shownLines[] = {"Velmora demo", "Итого: 1234,50 руб."};

std::string fromCodePage(const std::string& bytes, const char* charset)
{
    // If the charset is unknown or the conversion fails, the bytes come back unchanged.
    iconv_t converter = iconv_open("UTF-8", charset);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return bytes;
    // iconv moves its input pointer through a writable buffer, so the bytes are copied first.
    std::string input = bytes;
    // Each input byte gets room for four UTF-8 bytes.
    std::string output(bytes.size() * 4, '\0');
    char* in = &input[0];
    char* out = &output[0];
    size_t inLeft = input.size();
    size_t outLeft = output.size();
    const size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    if (converted == static_cast<size_t>(-1))
        return bytes;
    output.resize(output.size() - outLeft);
    return output;
}

std::string hexBytes(const std::string& bytes)
{
    std::string result;
    char buffer[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(buffer, sizeof buffer, "%02X", static_cast<unsigned char>(bytes[i]));
        // Output lines hold 24 bytes each, and later lines are indented to match the first.
        if (i > 0)
            result += i % 24 == 0 ? "\n    " : " ";
        result += buffer;
    }
    return result;
}

bool check(const HostCall& call, const char* what)
{
    // A call passes only when the method exists, the call succeeded and it returned true.
    if (call.found && call.succeeded && call.resultBool())
        return true;
    std::fprintf(stderr, "demo: %s failed\n", what);
    return false;
}

int run(const std::string& libraryPath)
{
    DriverLibrary library(libraryPath);
    if (!library.isLoaded()) {
        std::fprintf(stderr, "demo: %s\n", library.error().c_str());
        return 1;
    }
    Pty line;
    if (!line.isOpen()) {
        std::fprintf(stderr, "demo: no pseudo-terminal available\n");
        return 1;
    }

    IComponentBase* component = nullptr;
    // The text from GetClassNames is passed on unchanged as the class name.
    library.getClassObject(library.getClassNames(), &component);
    if (!component) {
        std::fprintf(stderr, "demo: the library made no object\n");
        return 1;
    }
    // status stays 1 unless the received lines match the shown ones.
    int status = 1;
    {
        // The session lives in this block, so its memory blocks are freed before destroyObject
        // runs.
        HostSession host(component);
        host.start();
        const std::string version = host.call("Version").resultText();
        // Seven empty records are passed for GetDescription to fill, and the first holds the
        // description printed here.
        HostCall description = host.call("GetDescription", std::vector<HostArgument>(7));
        std::printf("Loaded %s: %s %s\n", libraryPath.c_str(), description.text(0).c_str(), version.c_str());
        std::printf("Display: Epson command set, code page 866, %d x 2, on /dev/%s\n", columns,
                    line.portName().c_str());

        std::string failure;
        // Command set 1 is the Epson set that the screen below decodes, and 866 is the code page
        // the lines are read back with.
        const std::string id = host.openDisplay(line.portName(), 1, 866, 0, &failure);
        bool ready = !id.empty();
        if (!ready)
            std::fprintf(stderr, "demo: %s\n", failure.c_str());
        const std::string text = std::string(shownLines[0]) + "\n" + shownLines[1];
        ready = ready && check(host.call("StringOutputOnCustomerDisplay", {id, text}),
                               "StringOutputOnCustomerDisplay");
        if (ready) {
            // These are the bytes the display received over the pseudo-terminal.
            const std::string received = line.readAll(300);
            std::printf("Shown:    \"%s\" / \"%s\"\n", shownLines[0], shownLines[1]);
            std::printf("Received %zu bytes:\n    %s\n", received.size(), hexBytes(received).c_str());
            DisplayScreen screen(DisplayScreen::Epson, columns);
            screen.feed(received);
            bool same = true;
            for (int row = 0; row < 2; ++row) {
                const std::string shown = fromCodePage(screen.line(row), "CP866");
                std::printf("Line %d: [%s]\n", row + 1, shown.c_str());
                std::string expected = shownLines[row];
                // Screen lines are padded with spaces to the full width, so only the length of the
                // expected text is compared.
                same = same && shown.compare(0, expected.size(), expected) == 0;
            }
            std::printf(same ? "The display shows the text.\n" : "The display does NOT show the text.\n");
            status = same ? 0 : 1;
        }
        // Close runs even when opening failed, in which case id is "".
        host.call("Close", {id});
        for (const HostReport& report : host.reports.reports)
            std::fprintf(stderr, "demo: error report %u: %s (%ld)\n", report.code, report.description.c_str(),
                         report.detailCode);
        // shutDown comes before the session's memory is freed at the end of the block.
        component->shutDown();
    }
    library.destroyObject(&component);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s LIBRARY.so\n", argv[0]);
        // Running without a library path exits with status 2.
        return 2;
    }
    return run(argv[1]);
}
