// Every program answers --help and -h with its usage on standard output and
// status 0 before it opens a window: the runs here have no display at all,
// on which glutInit would end the program with an error.

#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct HelpCase {
    const char* name;
    const char* executable;
    // The first line, and words that only this program's usage holds.
    std::string usageLine;
    std::string ownWords;
};

const HelpCase helpCases[] = {
    {"clock", CLOCK_PROGRAM, "Usage: clock [FILE]", "analog clock"},
    {"cone_dragger", CONE_DRAGGER_PROGRAM, "Usage: cone_dragger", "cone's bottom radius"},
    {"arrow_sliders", ARROW_SLIDERS_PROGRAM, "Usage: arrow_sliders", "drag an arrow"},
    {"cube_sliders", CUBE_SLIDERS_PROGRAM, "Usage: cube_sliders", "drawn as bars"},
    {"manip_picker", MANIP_PICKER_PROGRAM, "Usage: manip_picker", "manipulator"},
};

struct AskCase {
    const char* name;
    std::vector<std::string> arguments;
};

// Behind a GLUT option too, which glutInit would otherwise take.
const AskCase askCases[] = {
    {"long", {"--help"}},
    {"short", {"-h"}},
    {"after_a_glut_option", {"-iconic", "--help"}},
};

// Every program asked in every way.
struct HelpRun : e2e::NamedRow {
    HelpCase program;
    AskCase ask;
};

std::vector<HelpRun> helpRuns()
{
    std::vector<HelpRun> runs;
    for (const HelpCase& program : helpCases) {
        for (const AskCase& ask : askCases) {
            runs.push_back({{std::string(program.name) + "_" + ask.name}, program, ask});
        }
    }
    return runs;
}

// What every program's usage says besides its own part.
const std::vector<std::string> sharedWords = {"-h or --help",
                                              "Escape or q",
                                              "Save colour image",
                                              "Save depth image",
                                              "Save stencil image",
                                              "Close window",
                                              "Exit status: 1 when the window is closed"};

class ProgramHelp : public testing::TestWithParam<HelpRun> {};

TEST_P(ProgramHelp, PrintsItsUsageAndEndsWithStatusZeroWithoutADisplay)
{
    const HelpCase& program = GetParam().program;
    const AskCase& ask = GetParam().ask;
    std::vector<std::string> command = {"env", "-u", "DISPLAY", program.executable};
    command.insert(command.end(), ask.arguments.begin(), ask.arguments.end());
    const e2e::CommandResult result = e2e::runCommand(command, "");

    EXPECT_EQ(result.exitStatus, 0) << result.standardError;
    EXPECT_EQ(result.standardError, "");
    const std::string& usage = result.standardOutput;
    EXPECT_EQ(usage.substr(0, usage.find('\n')), program.usageLine) << usage;
    EXPECT_NE(usage.find(program.ownWords), std::string::npos) << usage;
    for (const std::string& words : sharedWords) {
        EXPECT_NE(usage.find(words), std::string::npos) << "no \"" << words << "\" in:\n" << usage;
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramHelp, testing::ValuesIn(helpRuns()), e2e::RowName());

// Only the two exact words ask for help: anything else stays the clock's
// file name.
TEST(ProgramHelpWords, ALookAlikeIsStillTheClocksSceneFile)
{
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory work("glutwin-help");
    e2e::ProgramOptions options;
    options.display = display.name();
    options.workingDirectory = work.path();
    options.arguments = {"-hh"};
    e2e::Program clock(CLOCK_PROGRAM, options);
    ASSERT_TRUE(clock.waitForExit(e2e::Milliseconds(30000))) << clock.standardError();
    EXPECT_EQ(clock.exitStatus(), 1) << clock.describeEnd();
    EXPECT_NE(clock.standardError().find("Error - could not open -hh.\n"), std::string::npos) << clock.standardError();
    EXPECT_EQ(clock.standardOutput(), "");
}

} // namespace
