#include "InputStorm.h"
#include "ProcessStatus.h"

#include <ProgramList.h>

#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int stormEvents = 20000;
// A tenth of the storm, after one gesture of every kind, before the memory
// is first measured: whatever a program sets up once, on first use, it has
// set up by then.
constexpr int warmUpEvents = 2000;
// Between two batches the test waits until the program has caught up.
constexpr int batchEvents = 200;
constexpr long allowedGrowthKilobytes = 5 * 1024;
// Bounds for a program working through a batch, in a sanitizer build on a
// busy machine.
constexpr e2e::Milliseconds catchUpTimeout{60000};
constexpr e2e::Milliseconds exitTimeout{30000};

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer keeps freed memory in quarantine, resident, and adds its
// shadow memory: resident memory says nothing about leaks there, where
// LeakSanitizer checks for them as the program exits instead.
constexpr bool residentMemoryTellsLeaks = false;
#else
constexpr bool residentMemoryTellsLeaks = true;
#endif

struct StormCase : e2e::NamedRow {
    std::string executable;
    std::string title;
    std::vector<std::string> arguments;
    unsigned seed;
};

// Every program of the program list, each with a seed of its own.
std::vector<StormCase> stormCases()
{
    const std::filesystem::path programs = std::filesystem::path(CLOCK_PROGRAM).parent_path();
    std::vector<StormCase> cases;
    for (const ProgramEntry& program : programs::all) {
        StormCase row{{program.name}, programs / program.name, program.title, {}, unsigned(cases.size()) + 1};
        // The clock named its file, so that it writes no note about the default.
        if (row.name == "clock") {
            row.arguments = {std::string(GLUTWIN_DATA_DIR) + "/zantic.iv"};
        }
        cases.push_back(row);
    }
    return cases;
}

class InputStormOn : public testing::TestWithParam<StormCase> {};

TEST_P(InputStormOn, ProgramSurvivesKeepsItsMemoryAndStillEndsWithEscape)
{
    const StormCase& row = GetParam();
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory directory{"glutwin-storm"};
    e2e::StartedProgram started(display, row.executable, row.title, e2e::optionsIn(directory, row.arguments));
    e2e::Program& program = started.program();
    const e2e::Window window = started.window();
    ASSERT_TRUE(waitUntilQuiet(program.pid(), catchUpTimeout)) << row.name << ": never settled after its start";

    long warmedUp = 0;
    {
        InputStorm storm(display.name(), window.id(), row.seed);
        const auto survives = [&](const char* when) {
            const bool running = program.isRunning();
            const std::string end = running ? "" : program.describeEnd();
            return ::testing::AssertionResult(running)
                << row.name << " ended " << when << " after " << storm.eventsSent() << " events, seed " << row.seed
                << ": " << end << ", standard error:\n"
                << program.standardError();
        };
        storm.sendOneOfEach();
        storm.send(warmUpEvents - storm.eventsSent());
        ASSERT_TRUE(survives("in the warm-up"));
        ASSERT_TRUE(waitUntilQuiet(program.pid(), catchUpTimeout)) << row.name << ": busy after the warm-up";
        warmedUp = residentKilobytes(program.pid());

        while (storm.eventsSent() < stormEvents) {
            storm.send(batchEvents);
            ASSERT_TRUE(survives("in the storm"));
            ASSERT_TRUE(waitUntilQuiet(program.pid(), catchUpTimeout))
                << row.name << ": still busy with its input after " << storm.eventsSent() << " events";
        }
        storm.restoreSize();
        ASSERT_TRUE(waitUntilQuiet(program.pid(), catchUpTimeout)) << row.name << ": busy after the storm";
        EXPECT_GT(storm.menusClosed(), 0) << row.name << ": the storm opened no menu";
        EXPECT_GT(storm.resizes(), 3) << row.name << ": the storm made hardly any resize";
    }
    const long stormed = residentKilobytes(program.pid());
    if (residentMemoryTellsLeaks) {
        EXPECT_LE(stormed - warmedUp, allowedGrowthKilobytes)
            << row.name << ": resident memory went from " << warmedUp << " kB after the warm-up to " << stormed
            << " kB after the storm";
    }

    e2e::Input input(window);
    input.moveTo({10, 10});
    input.key("Escape");
    ASSERT_TRUE(program.waitForExit(exitTimeout)) << row.name << ": Escape did not end it after the storm";
    EXPECT_EQ(program.exitStatus(), 1) << row.name << ": " << program.describeEnd();
    const std::string errors = program.standardError();
    EXPECT_EQ(e2e::glErrorLines(errors), "") << row.name;
    // No message either, and no sanitizer report.
    EXPECT_EQ(errors, "") << row.name;
    // Every menu closed without an entry picked: no capture file was written.
    EXPECT_TRUE(std::filesystem::is_empty(directory.path())) << row.name << ": files in " << directory.path();
}

INSTANTIATE_TEST_SUITE_P(Programs, InputStormOn, testing::ValuesIn(stormCases()), e2e::RowName());

} // namespace
