/*
 * Runs the two slider programs side by side and compares the yellow text in their first pictures.
 * Text lines are measured as boxes, then checked for a common centre within each picture and for
 * equal or different widths between the pictures. No input is sent.
 */
#include "ScenePicture.h"

#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Line edges may each be a pixel in or out: a line's centre is good to a
// pixel, its width to two.
constexpr int widthTolerance = 2;
// Centres fall on whole or half pixels, so this admits three half-pixel steps.
constexpr double centreTolerance = 1.5;

TEST(SliderText, ThreeCentredYellowLinesOfWhichOnlyTheFirstDiffers)
{
    e2e::VirtualDisplay arrowsDisplay;
    e2e::VirtualDisplay cubesDisplay;
    e2e::StartedProgram arrows(arrowsDisplay, ARROW_SLIDERS_PROGRAM, "Pelorus Chapter 15 Example 2");
    e2e::StartedProgram cubes(cubesDisplay, CUBE_SLIDERS_PROGRAM, "Pelorus Chapter 15 Example 4");
    const e2e::Image& arrowsPicture = arrows.firstPicture();
    const e2e::Image& cubesPicture = cubes.firstPicture();
    const std::vector<e2e::Rect> arrowLines = textLines(arrowsPicture, isYellow);
    const std::vector<e2e::Rect> cubeLines = textLines(cubesPicture, isYellow);
    ASSERT_EQ(arrowLines.size(), 3u) << e2e::saveArtifact(arrowsPicture, "text-arrows");
    ASSERT_EQ(cubeLines.size(), 3u) << e2e::saveArtifact(cubesPicture, "text-cubes");

    // The first line of each picture serves as the reference, so the lines must share a centre
    // with each other, wherever in the window that is.
    for (const auto* lines : {&arrowLines, &cubeLines}) {
        const double centre = (*lines)[0].x + (*lines)[0].width / 2.0;
        for (const e2e::Rect& line : *lines) {
            EXPECT_NEAR(line.x + line.width / 2.0, centre, centreTolerance)
                << (lines == &arrowLines ? "arrow_sliders " : "cube_sliders ") << line << "\n"
                << e2e::saveArtifact(arrowsPicture, "text-arrows") << "\n"
                << e2e::saveArtifact(cubesPicture, "text-cubes");
        }
    }

    // "Slide Arrows" is a letter longer than "Slide Cubes", some 20 pixels.
    EXPECT_GT(arrowLines[0].width, cubeLines[0].width + 10) << arrowLines[0] << " vs " << cubeLines[0];
    // The second and third lines read the same in both programs, so only edge pixels may change
    // their widths.
    EXPECT_NEAR(arrowLines[1].width, cubeLines[1].width, widthTolerance) << "To";
    EXPECT_NEAR(arrowLines[2].width, cubeLines[2].width, widthTolerance) << "Move Me";
    EXPECT_EQ(arrows.program().standardError(), "");
    EXPECT_EQ(cubes.program().standardError(), "");
}

}
