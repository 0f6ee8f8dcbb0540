// Every program ends on Escape and on "q", with status 1 and nothing on
// standard error; its window has opened where and as large as it asked.

#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ProgramRow {
    const char* name;
    const char* executable;
    const char* title;
    std::vector<std::string> arguments;
    e2e::Rect geometry;
};

const ProgramRow programs[] = {
    // The clock named its file, so that it writes no note about the default.
    {"clock", CLOCK_PROGRAM, "Quorvel", {std::string(GLUTWIN_DATA_DIR) + "/zantic.iv"}, {0, 0, 150, 150}},
    {"cone_dragger", CONE_DRAGGER_PROGRAM, "Pelorus Chapter 15 Example 1", {}, {10, 10, 400, 400}},
    {"arrow_sliders", ARROW_SLIDERS_PROGRAM, "Pelorus Chapter 15 Example 2", {}, {10, 10, 400, 400}},
    {"manip_picker", MANIP_PICKER_PROGRAM, "Pelorus Chapter 15 Example 3", {}, {10, 10, 400, 400}},
    {"cube_sliders", CUBE_SLIDERS_PROGRAM, "Pelorus Chapter 15 Example 4", {}, {10, 10, 400, 400}},
};

struct QuitCase : e2e::NamedRow {
    ProgramRow program;
    const char* key;
};

std::vector<QuitCase> quitCases()
{
    std::vector<QuitCase> cases;
    for (const ProgramRow& program : programs) {
        for (const char* key : {"Escape", "q"}) {
            cases.push_back({{std::string(program.name) + "_" + key}, program, key});
        }
    }
    return cases;
}

class QuitKey : public testing::TestWithParam<QuitCase> {};

// The status is 1 on this normal close, deliberately.
TEST_P(QuitKey, WindowOpensInPlaceAndTheKeyEndsTheProgramQuietlyWithStatusOne)
{
    const QuitCase& row = GetParam();
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory directory{"glutwin-quit"};
    e2e::StartedProgram started(display, row.program.executable, row.program.title,
                                e2e::optionsIn(directory, row.program.arguments));
    e2e::Program& program = started.program();
    started.firstPicture();
    EXPECT_EQ(started.window().geometry(), row.program.geometry);

    // Keys go to the window under the pointer.
    started.input().moveTo({row.program.geometry.width / 2, row.program.geometry.height / 2});
    started.input().key(row.key);
    ASSERT_TRUE(program.waitForExit(e2e::Milliseconds(10000))) << program.describeEnd();
    EXPECT_TRUE(program.exited()) << program.describeEnd();
    EXPECT_EQ(program.exitStatus(), 1) << program.describeEnd();
    EXPECT_EQ(program.standardError(), "");
}

INSTANTIATE_TEST_SUITE_P(Programs, QuitKey, testing::ValuesIn(quitCases()), e2e::RowName());

} // namespace
