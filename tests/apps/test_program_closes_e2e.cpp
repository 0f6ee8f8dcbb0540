// Every program ends on Escape, on "q", on the window manager's close and
// when another client destroys its window, each time through its window's
// close: with status 1 (freeglut's own end would give 0) and nothing on
// standard error (under the sanitizers, no report); its window has opened
// where and as large as it asked.

#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <functional>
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

struct CloseWay {
    const char* name;
    std::function<void(e2e::StartedProgram&, const e2e::VirtualDisplay&)> close;
};

void pressKey(e2e::StartedProgram& started, const std::string& key)
{
    // Keys go to the window under the pointer.
    const e2e::Rect window = started.window().geometry();
    started.input().moveTo({window.width / 2, window.height / 2});
    started.input().key(key);
}

const CloseWay closeWays[] = {
    {"Escape", [](e2e::StartedProgram& started, const e2e::VirtualDisplay&) { pressKey(started, "Escape"); }},
    {"q", [](e2e::StartedProgram& started, const e2e::VirtualDisplay&) { pressKey(started, "q"); }},
    {"window_manager",
     [](e2e::StartedProgram& started, const e2e::VirtualDisplay& display) {
         e2e::sendWindowManagerClose(display.name(), started.window().id());
     }},
    {"another_client_destroys_the_window",
     [](e2e::StartedProgram& started, const e2e::VirtualDisplay& display) {
         e2e::runChecked({"xdotool", "windowclose", std::to_string(started.window().id())}, display.name());
     }},
};

struct CloseCase : e2e::NamedRow {
    ProgramRow program;
    CloseWay way;
};

std::vector<CloseCase> closeCases()
{
    std::vector<CloseCase> cases;
    for (const ProgramRow& program : programs) {
        for (const CloseWay& way : closeWays) {
            cases.push_back({{std::string(program.name) + "_" + way.name}, program, way});
        }
    }
    return cases;
}

class ProgramClose : public testing::TestWithParam<CloseCase> {};

// The status is 1 on this normal close, deliberately.
TEST_P(ProgramClose, WindowOpensInPlaceAndTheCloseEndsTheProgramQuietlyWithStatusOne)
{
    const CloseCase& row = GetParam();
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory directory{"glutwin-close"};
    e2e::StartedProgram started(display, row.program.executable, row.program.title,
                                e2e::optionsIn(directory, row.program.arguments));
    e2e::Program& program = started.program();
    started.firstPicture();
    EXPECT_EQ(started.window().geometry(), row.program.geometry);

    row.way.close(started, display);
    ASSERT_TRUE(program.waitForExit(e2e::Milliseconds(10000))) << program.describeEnd();
    EXPECT_TRUE(program.exited()) << program.describeEnd();
    EXPECT_EQ(program.exitStatus(), 1) << program.describeEnd();
    EXPECT_EQ(program.standardError(), "");
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramClose, testing::ValuesIn(closeCases()), e2e::RowName());

} // namespace
