// The cost of one text output through the built library, called as a host
// calls it, beside the same bytes written straight to a pseudo-terminal with
// the same number of write calls. Fails only when an output puts other bytes
// on the line or takes another number of write calls; the times are printed,
// never held, since they follow the machine and its load.
//
// The ratio compares the medians of the repetitions (interleaved at random)
// in CPU time of the calling thread: the writes run in that thread, and time
// the thread waits for a busy machine is left out.

#include "DriverDisplay.h"

#include <benchmark/benchmark.h>
#if __has_include(<valgrind/valgrind.h>)
#include <valgrind/valgrind.h>
#endif

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

std::string joined(const std::vector<std::string>& parts)
{
    std::string result;
    for (const std::string& part : parts)
        result += part;
    return result;
}

// Write calls of this process so far (-1 where the system does not count
// them, or under valgrind, whose own writes count with them).
long writeCalls()
{
#ifdef RUNNING_ON_VALGRIND
    if (RUNNING_ON_VALGRIND)
        return -1;
#endif
    std::ifstream io("/proc/self/io");
    std::string key;
    long value = 0;
    while (io >> key >> value) {
        if (key == "syscw:")
            return value;
    }
    return -1;
}

// The same line opened by the program itself, written with one write call a piece.
class BareLine
{
public:
    BareLine(const Pty& line, const std::vector<std::string>& writes)
        : writes(writes)
        , descriptor(::open(("/dev/" + line.portName()).c_str(), O_RDWR | O_NOCTTY))
    {
    }

    ~BareLine()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }

    bool isOpen() const { return descriptor >= 0; }

    bool show()
    {
        for (const std::string& bytes : writes) {
            if (::write(descriptor, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
                return false;
        }
        return true;
    }

private:
    BareLine(const BareLine&) = delete;
    BareLine& operator=(const BareLine&) = delete;

    const std::vector<std::string> writes;
    const int descriptor;
};

// What one output of each side puts on the line, and with how many write
// calls: both must be the expected bytes in the expected number of writes.
template <class Side>
bool checkOutput(const char* name, Side& side, Pty& line, const std::vector<std::string>& writes)
{
    const std::string expected = joined(writes);
    const long before = writeCalls();
    const bool shown = side.show();
    const long calls = writeCalls() - before;
    std::string received = line.read(expected.size());
    received += line.readAll(50);
    bool same = shown && received == expected;
    if (!same)
        std::fprintf(stderr, "%s: %zu bytes on the line differ from the %zu expected\n", name, received.size(),
                     expected.size());
    if (before >= 0 && calls != static_cast<long>(writes.size())) {
        std::fprintf(stderr, "%s: %ld write calls, expected %zu\n", name, calls, writes.size());
        same = false;
    }
    return same;
}

// The console report, of the aggregates only when there are repetitions,
// keeping the CPU time per call of every repetition.
class TimesReporter : public benchmark::ConsoleReporter
{
public:
    TimesReporter()
        : ConsoleReporter(OO_None)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.run_name.function_name].push_back(run.GetAdjustedCPUTime());
            if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1 || run.error_occurred)
                shown.push_back(run);
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

    std::map<std::string, std::vector<double>> times;
};

// Shows on `side` as long as the benchmark runs. Every `drainEvery` outputs
// the far end of the line is read with the clock stopped, so the line never
// fills and no reader competes with the writes.
template <class Side>
void showRepeatedly(benchmark::State& state, Side& side, Pty& line, size_t outputBytes)
{
    const size_t drainEvery = 64;
    size_t pending = 0;
    for (auto _ : state) {
        if (!side.show()) {
            state.SkipWithError("the output failed");
            break;
        }
        if (++pending == drainEvery) {
            state.PauseTiming();
            line.read(pending * outputBytes);
            pending = 0;
            state.ResumeTiming();
        }
    }
    line.read(pending * outputBytes);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double minimum(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

// Short, interleaved repetitions unless the command line says otherwise.
std::vector<char*> withDefaults(int argc, char** argv)
{
    static char repetitions[] = "--benchmark_repetitions=31";
    static char minTime[] = "--benchmark_min_time=0.025";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> arguments = {argv[0], repetitions, minTime, interleaving};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> arguments = withDefaults(argc, argv);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 2;

    DriverDisplay driver;
    if (!driver.isOpen()) {
        std::fprintf(stderr, "driver: %s\n", driver.error().c_str());
        return 1;
    }
    Pty& line = driver.line();
    const std::vector<std::string> writes = DriverDisplay::outputWrites();
    BareLine bare(line, writes);
    if (!bare.isOpen()) {
        std::fprintf(stderr, "cannot open /dev/%s\n", line.portName().c_str());
        return 1;
    }
    if (writeCalls() < 0)
        std::fprintf(stderr, "write calls are not counted here: only the bytes are compared\n");
    const bool driverSame = checkOutput("driver", driver, line, writes);
    const bool bareSame = checkOutput("baseline", bare, line, writes);
    if (!driverSame || !bareSame)
        return 1;

    const size_t outputBytes = joined(writes).size();
    benchmark::RegisterBenchmark("driver_output", [&](benchmark::State& state) {
        showRepeatedly(state, driver, line, outputBytes);
    });
    benchmark::RegisterBenchmark("bare_writes", [&](benchmark::State& state) {
        showRepeatedly(state, bare, line, outputBytes);
    });

    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::vector<double>& driverTimes = reporter.times["driver_output"];
    const std::vector<double>& bareTimes = reporter.times["bare_writes"];
    if (driverTimes.empty() || bareTimes.empty()) {
        std::fprintf(stderr, "no ratio: both benchmarks must run\n");
        benchmark::Shutdown();
        return 1;
    }
    std::printf("fastest repetitions: driver %.0f ns, bare writes %.0f ns\n", minimum(driverTimes),
                minimum(bareTimes));
    std::printf("ratio: %.2f (medians: driver %.0f ns per output, bare writes %.0f ns)\n",
                median(driverTimes) / median(bareTimes), median(driverTimes), median(bareTimes));
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}
