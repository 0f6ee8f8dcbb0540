#include "CaseRunner.h"

#include "InputCallback.h"

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Enough for Inventor's caches, GL state and the allocator to reach the state
// in which every further step repeats the same work.
constexpr int warmUpSteps = 10;

[[noreturn]] void usage(const char* program, const std::string& problem)
{
    std::fprintf(stderr, "%s: %s\n", program, problem.c_str());
    std::fprintf(stderr, "usage: %s [--scene=PROGRAM] [--instructions=N] [Google Benchmark options]\n", program);
    std::exit(2);
}

bool takeValue(const char* argument, const char* prefix, std::string& value)
{
    const std::size_t length = std::strlen(prefix);
    if (std::strncmp(argument, prefix, length) != 0) {
        return false;
    }
    value = argument + length;
    return true;
}

void warmUp(const BenchCase& benchCase)
{
    benchCase.begin();
    for (int i = 0; i < warmUpSteps; ++i) {
        benchCase.step();
    }
    benchCase.end();
}

void timeCases(const std::vector<BenchCase>& cases)
{
    for (const BenchCase& benchCase : cases) {
        benchmark::RegisterBenchmark(benchCase.name.c_str(), [&benchCase](benchmark::State& state) {
            benchCase.begin();
            for (auto _ : state) {
                benchCase.step();
            }
            benchCase.end();
        })->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
}

// Instrumentation starts right before the steps and stops right after them,
// so that the set-up runs at valgrind's uninstrumented speed and only the
// steps are counted.
void countCases(const std::vector<BenchCase>& cases, int runs)
{
    for (const BenchCase& benchCase : cases) {
        benchCase.begin();
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS;
        for (int i = 0; i < runs; ++i) {
            benchCase.step();
        }
        CALLGRIND_DUMP_STATS_AT(benchCase.name.c_str());
        CALLGRIND_STOP_INSTRUMENTATION;
        benchCase.end();
    }
}

}

RunOptions parseRunOptions(int& argc, char** argv, bool needsScene)
{
    benchmark::Initialize(&argc, argv);
    RunOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string value;
        if (takeValue(argv[i], "--scene=", value)) {
            options.scene = value;
        } else if (takeValue(argv[i], "--instructions=", value)) {
            options.instructionRuns = std::atoi(value.c_str());
            if (options.instructionRuns < 1) {
                usage(argv[0], "--instructions needs a positive count");
            }
        } else {
            usage(argv[0], std::string("unknown argument ") + argv[i]);
        }
    }
    if (needsScene && options.scene.empty()) {
        usage(argv[0], "--scene is missing");
    }
    argc = 1;
    return options;
}

int runCases(const RunOptions& options, const std::vector<BenchCase>& cases)
{
    // The framework reads glutGetModifiers while it turns input into Inventor
    // events, and freeglut answers that only inside an input callback (with a
    // warning on every call elsewhere). Both sides run there, alike.
    runInsideInputCallback([&] {
        for (const BenchCase& benchCase : cases) {
            warmUp(benchCase);
        }
        if (options.instructionRuns > 0) {
            countCases(cases, options.instructionRuns);
        } else {
            timeCases(cases);
        }
    });
    benchmark::Shutdown();
    return 0;
}
