// A program whose standard output cannot take what it writes (a full disk,
// a closed descriptor) ends with status 1 and one line on standard error
// that names standard output and the reason: after --help, and as its
// window closes after a "Saved ..." line that was lost.

#include <e2e/TableRow.h>
#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ProgramCase {
    const char* name;
    const char* executable;
};

const ProgramCase programCases[] = {
    {"clock", CLOCK_PROGRAM},
    {"cone_dragger", CONE_DRAGGER_PROGRAM},
    {"arrow_sliders", ARROW_SLIDERS_PROGRAM},
    {"cube_sliders", CUBE_SLIDERS_PROGRAM},
    {"manip_picker", MANIP_PICKER_PROGRAM},
};

struct OutputCase {
    const char* name;
    // Empty for standard output closed.
    std::string device;
    std::string reason;
};

const OutputCase outputCases[] = {
    {"full_disk", "/dev/full", "No space left on device"},
    {"closed", "", "Bad file descriptor"},
};

struct LostHelp : e2e::NamedRow {
    ProgramCase program;
    OutputCase output;
};

std::vector<LostHelp> lostHelps()
{
    std::vector<LostHelp> runs;
    for (const ProgramCase& program : programCases) {
        for (const OutputCase& output : outputCases) {
            runs.push_back({{std::string(program.name) + "_" + output.name}, program, output});
        }
    }
    return runs;
}

std::string lostOutputLine(const std::string& program, const std::string& reason)
{
    return program + ": cannot write to standard output: " + reason + "\n";
}

class ProgramLostHelp : public testing::TestWithParam<LostHelp> {};

TEST_P(ProgramLostHelp, EndsWithStatus1AndOneLine)
{
    const LostHelp& row = GetParam();
    e2e::ProgramOptions options;
    options.arguments = {"--help"};
    options.unsetEnvironment = {"DISPLAY"};
    options.standardOutputDevice = row.output.device;
    options.standardOutputClosed = row.output.device.empty();
    e2e::Program program(row.program.executable, options);
    ASSERT_TRUE(program.waitForExit(e2e::Milliseconds(10000)));
    EXPECT_EQ(program.exitStatus(), 1) << program.describeEnd();
    EXPECT_EQ(program.standardError(), lostOutputLine(row.program.name, row.output.reason));
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramLostHelp, testing::ValuesIn(lostHelps()), e2e::RowName());

// One entry of a freeglut menu is about 26 pixels high: the first entry,
// "Save colour image", has its middle at 13.
constexpr e2e::Point saveColourEntry{40, 13};

TEST(ProgramLostOutput, ALostSavedLineIsReportedAsTheWindowCloses)
{
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory directory{"glutwin-lost-output"};
    e2e::ProgramOptions options = e2e::optionsIn(directory);
    options.standardOutputDevice = "/dev/full";
    e2e::StartedProgram started(display, CONE_DRAGGER_PROGRAM, "Pelorus Chapter 15 Example 1", options);
    e2e::Program& program = started.program();
    started.firstPicture();
    started.input().click({200, 200}, e2e::rightButton);
    e2e::Input(e2e::Window::find(display, "freeglut menu")).click(saveColourEntry);
    ASSERT_TRUE(
        e2e::waitUntil([&] { return e2e::fileExists(directory.file("00000000.ppm")); }, e2e::Milliseconds(10000)));
    // The program goes on.
    EXPECT_TRUE(program.isRunning()) << program.describeEnd();
    EXPECT_EQ(program.standardError(), "");

    started.input().moveTo({200, 200});
    started.input().key("Escape");
    ASSERT_TRUE(program.waitForExit(e2e::Milliseconds(10000)));
    EXPECT_EQ(program.exitStatus(), 1) << program.describeEnd();
    EXPECT_EQ(program.standardError(), lostOutputLine("cone_dragger", "No space left on device"));
}

} // namespace
