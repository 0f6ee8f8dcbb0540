/*
 * Runs the slider programs on X servers of their own and checks how they end and what they draw.
 * One test sends a quit key to each program and looks at its exit status and standard error; the
 * other measures the yellow text lines in the first pictures of two programs. Both rely on
 * RunningProgram returning only once the picture is still.
 */
#include "RunningProgram.h"
#include "ScenePicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ProgramCase {
    const char* name;
    const char* executable;
    const char* title;
};

const ProgramCase programs[] = {
    {"cone_dragger", CONE_DRAGGER_PROGRAM, "Pelorus Chapter 15 Example 1"},
    {"arrow_sliders", ARROW_SLIDERS_PROGRAM, "Pelorus Chapter 15 Example 2"},
    {"cube_sliders", CUBE_SLIDERS_PROGRAM, "Pelorus Chapter 15 Example 4"},
};

struct QuitCase {
    ProgramCase program;
    const char* key;
};

// Pairs each program with both keys: three programs give six cases.
std::vector<QuitCase> quitCases()
{
    std::vector<QuitCase> cases;
    for (const ProgramCase& program : programs) {
        cases.push_back({program, "Escape"});
        cases.push_back({program, "q"});
    }
    return cases;
}

class QuitKey : public testing::TestWithParam<QuitCase> {};

// The status is 1 on this normal close, deliberately.
TEST_P(QuitKey, WindowOpensInPlaceAndTheKeyEndsTheProgramQuietlyWithStatusOne)
{
    const QuitCase& row = GetParam();
    RunningProgram app(row.program.executable, row.program.title);
    EXPECT_EQ(app.window.geometry(), (e2e::Rect{10, 10, 400, 400}));

    // Keys go to the window under the pointer.
    app.input.moveTo({5, 5});
    app.input.key(row.key);
    // The exit status is read only after the program has ended, so a timeout stops the test here.
    ASSERT_TRUE(app.program.waitForExit(e2e::Milliseconds(5000))) << app.program.describeEnd();
    EXPECT_TRUE(app.program.exited()) << app.program.describeEnd();
    EXPECT_EQ(app.program.exitStatus(), 1) << app.program.describeEnd();
    // Status 1 could also come from a failed start or run; silence on standard error helps tell
    // this close from those.
    EXPECT_EQ(app.program.standardError(), "");
}

// Test names must be unique and hold only letters, digits and underscores, as in
// cone_dragger_Escape.
INSTANTIATE_TEST_SUITE_P(SliderPrograms, QuitKey, testing::ValuesIn(quitCases()),
                         [](const testing::TestParamInfo<QuitCase>& info) {
                             return std::string(info.param.program.name) + "_" + info.param.key;
                         });

// Line edges may each be a pixel in or out: a line's centre is good to a
// pixel, its width to two.
constexpr int widthTolerance = 2;
// Centres fall on half pixels: a line at x 100, 51 wide, has its centre at 125.5.
constexpr double centreTolerance = 1.5;

TEST(SliderText, ThreeCentredYellowLinesOfWhichOnlyTheFirstDiffers)
{
    RunningProgram arrows(ARROW_SLIDERS_PROGRAM, "Pelorus Chapter 15 Example 2");
    RunningProgram cubes(CUBE_SLIDERS_PROGRAM, "Pelorus Chapter 15 Example 4");
    const std::vector<e2e::Rect> arrowLines = textLines(arrows.firstPicture, isYellow);
    const std::vector<e2e::Rect> cubeLines = textLines(cubes.firstPicture, isYellow);
    ASSERT_EQ(arrowLines.size(), 3u) << e2e::saveArtifact(arrows.firstPicture, "text-arrows");
    ASSERT_EQ(cubeLines.size(), 3u) << e2e::saveArtifact(cubes.firstPicture, "text-cubes");

    for (const auto* lines : {&arrowLines, &cubeLines}) {
        // The first line's centre is the reference for the others in its picture, not the middle
        // of the window.
        const double centre = (*lines)[0].x + (*lines)[0].width / 2.0;
        for (const e2e::Rect& line : *lines) {
            EXPECT_NEAR(line.x + line.width / 2.0, centre, centreTolerance)
                << (lines == &arrowLines ? "arrow_sliders " : "cube_sliders ") << line << "\n"
                << e2e::saveArtifact(arrows.firstPicture, "text-arrows") << "\n"
                << e2e::saveArtifact(cubes.firstPicture, "text-cubes");
        }
    }

    // "Slide Arrows" is a letter longer than "Slide Cubes", some 20 pixels.
    EXPECT_GT(arrowLines[0].width, cubeLines[0].width + 10) << arrowLines[0] << " vs " << cubeLines[0];
    // The second and third lines read the same in both programs, so their widths may differ only
    // by the edge tolerance.
    EXPECT_NEAR(arrowLines[1].width, cubeLines[1].width, widthTolerance) << "To";
    EXPECT_NEAR(arrowLines[2].width, cubeLines[2].width, widthTolerance) << "Move Me";
    EXPECT_EQ(arrows.program.standardError(), "");
    EXPECT_EQ(cubes.program.standardError(), "");
}

}
