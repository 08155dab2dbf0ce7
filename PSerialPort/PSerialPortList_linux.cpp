/*
 * Lists serial devices on Linux by running find once for each name prefix, keeping only the output
 * paths under the start directory and stripping that directory from them. Each prefix's names are
 * ordered by their numeric suffix before they are appended, so the kinds follow the prefix order.
 * A command that cannot start yields no lines, so its prefix adds nothing; exceptions in the
 * reading and the listing go to captureError. numberToDecimal formats with the classic locale, so
 * no grouping separators appear.
 */
#include "PSerialPort/PSerialPortList.h"

#include "PSerialPort/PSerialPort.h"
#include "core/PFailure.h"

#include <algorithm>
#include <cstdio>
#include <locale>
#include <sstream>

namespace {

// The order of the kinds in the result; each prefix is also the stem of the find -name pattern and
// the part cut off before the numeric comparison.
const char* const prefixes[] = {"ttyS", "ttyACM", "ttyUSB"};

// `text` in single quotes for the shell, a quote inside as '\''.
std::string shellQuoted(const std::string& text)
{
    // Example: it's becomes 'it'\''s', which the shell reads back as one word.
    std::string quoted = "'";
    for (char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

// The lines a shell command prints; none when it cannot be started.
std::vector<std::string> commandLines(const std::string& command)
{
    std::vector<std::string> lines;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return lines;
    captureError([&] {
        char buffer[512];
        std::string line;
        // fgets stops after 511 bytes, so a longer line arrives in pieces that are joined here
        // until its newline.
        while (fgets(buffer, sizeof buffer, pipe)) {
            line += buffer;
            if (!line.empty() && line.back() == '\n') {
                line.pop_back();
                lines.push_back(line);
                line.clear();
            }
        }
        // A last line without a newline is kept too.
        if (!line.empty())
            lines.push_back(line);
    });
    pclose(pipe);
    return lines;
}

bool allDigits(const std::string& text)
{
    return !text.empty()
        && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Decimal digit strings compared by value, without a size limit.
bool numericallyBefore(const std::string& a, const std::string& b)
{
    // Leading zeros are dropped first, so "007" and "7" compare equal; an all-zero string becomes
    // empty and sorts first.
    const std::string x = a.substr(std::min(a.find_first_not_of('0'), a.size()));
    const std::string y = b.substr(std::min(b.find_first_not_of('0'), b.size()));
    // With no leading zeros, the shorter string is the smaller number: "9" comes before "10",
    // which plain string order would reverse.
    if (x.size() != y.size())
        return x.size() < y.size();
    return x < y;
}

// Names of one kind: numbered ones by number, then any others by name.
void sortByNumber(std::vector<std::string>& names, const std::string& prefix)
{
    auto suffix = [&](const std::string& name) {
        const size_t slash = name.rfind('/');
        const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
        // A name no longer than the prefix gets an empty suffix, which counts as not numbered.
        return base.size() > prefix.size() ? base.substr(prefix.size()) : std::string();
    };
    std::sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
        const std::string x = suffix(a);
        const std::string y = suffix(b);
        const bool xNumbered = allDigits(x);
        const bool yNumbered = allDigits(y);
        // ttyS10, ttyS1a and ttyS2 sort as ttyS2, ttyS10, ttyS1a: numbered names first by value,
        // the rest by whole name.
        if (xNumbered != yNumbered)
            return xNumbered;
        if (xNumbered && numericallyBefore(x, y))
            return true;
        if (xNumbered && numericallyBefore(y, x))
            return false;
        // Equal values such as ttyS01 and ttyS1 fall back to whole-name order, which keeps the
        // comparison a strict order.
        return a < b;
    });
}

} // namespace

std::string numberToDecimal(const uint32_t& number)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream << number;
    return stream.str();
}

std::vector<std::string> serialPortsIn(const std::string& directory)
{
    std::vector<std::string> ports;
    captureError([&] {
        // find reads a leading '-' as an option, and prints every path with
        // the start point in front; the start point ends in '/'.
        std::string start = directory.empty() ? std::string(".") : directory;
        // Example: -dir becomes ./-dir/, and dev becomes dev/.
        if (start[0] == '-')
            start = "./" + start;
        if (start.back() != '/')
            start += '/';

        for (const char* prefix : prefixes) {
            const std::string command = "find " + shellQuoted(start) + " -name \"" + prefix + "*\"";
            std::vector<std::string> names;
            for (const std::string& path : commandLines(command)) {
                // A line not under the start directory, or equal to it, is skipped.
                if (path.size() > start.size() && path.compare(0, start.size(), start) == 0)
                    names.push_back(path.substr(start.size()));
            }
            sortByNumber(names, prefix);
            ports.insert(ports.end(), names.begin(), names.end());
        }
    });
    return ports;
}

std::vector<std::string> PSerialPort::availablePorts()
{
    // The trailing slash is kept, so find prints /dev/ttyS0 and the list holds ttyS0.
    return serialPortsIn("/dev/");
}
