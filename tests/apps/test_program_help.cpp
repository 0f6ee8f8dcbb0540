// Every program answers --help and -h with its usage on standard output and
// status 0 before it opens a window: the runs here have no display at all,
// on which glutInit would end the program with an error.

#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct HelpCase {
    const char* name;
    const char* executable;
    // The first line, and words that only this program's usage holds.
    std::string usageLine;
    std::string ownWords;
};

void PrintTo(const HelpCase& row, std::ostream* out)
{
    *out << row.name;
}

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

void PrintTo(const AskCase& row, std::ostream* out)
{
    *out << row.name;
}

// Behind a GLUT option too, which glutInit would otherwise take.
const AskCase askCases[] = {
    {"long", {"--help"}},
    {"short", {"-h"}},
    {"after_a_glut_option", {"-iconic", "--help"}},
};

// What every program's usage says besides its own part.
const std::vector<std::string> sharedWords = {"-h or --help", "Escape or q", "Save colour image",
                                              "Save depth image", "Save stencil image", "Close window",
                                              "Exit status: 1 when the window is closed"};

class ProgramHelp : public testing::TestWithParam<std::tuple<HelpCase, AskCase>> {};

TEST_P(ProgramHelp, PrintsItsUsageAndEndsWithStatusZeroWithoutADisplay)
{
    const auto& [program, ask] = GetParam();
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

INSTANTIATE_TEST_SUITE_P(Programs, ProgramHelp,
                         testing::Combine(testing::ValuesIn(helpCases), testing::ValuesIn(askCases)),
                         [](const testing::TestParamInfo<ProgramHelp::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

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
    EXPECT_NE(clock.standardError().find("Error - could not open -hh.\n"), std::string::npos)
        << clock.standardError();
    EXPECT_EQ(clock.standardOutput(), "");
}

} // namespace
