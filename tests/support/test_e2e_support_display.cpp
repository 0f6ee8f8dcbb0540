// The support library against a real X server: its own Xvfb, the pattern
// probe program, its window's picture, and real input read back from what the
// probe prints.

#include <e2e/e2e.h>

#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <stdexcept>

namespace {

// Bounds the waits for the probe's output and exit; a wait ends as soon as its condition holds.
constexpr e2e::Milliseconds timeout(10000);

// The probe clears to pure blue and fills pure red and green rectangles:
// flat colours with no edge blending, so only a small tolerance for the
// rasteriser's rounding of 1.0 to 255.
constexpr int flatTolerance = 8;
const e2e::Rgb blue{0, 0, 255};
const e2e::Rgb red{255, 0, 0};
const e2e::Rgb green{0, 255, 0};
const e2e::Rgb yellow{255, 255, 0};

// Runs the pattern probe for each test on a display and in a folder of its own, so no input or
// file carries over from one test to the next.
class SupportPatternProbe : public ::testing::Test {
protected:
    SupportPatternProbe()
        : program(PATTERN_PROBE_PROGRAM, options())
    {}

    // Called from the constructor's initialiser list, so it may read only members declared before
    // `program`.
    e2e::ProgramOptions options()
    {
        e2e::ProgramOptions result;
        result.display = display.name();
        result.workingDirectory = folder.path();
        return result;
    }

    // Waits for the probe to print a line that holds `text`.
    bool printed(const std::string& text) { return program.waitForOutput(text + "\n", timeout); }

    // The order of these members matters: options() needs the display and the folder when
    // `program` is constructed, and `program` is destroyed first, while both still exist.
    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory folder;
    e2e::Program program;
};

TEST(SupportVirtualDisplay, EachServerHasItsOwnDisplayAndEndsWithItsObject)
{
    pid_t firstPid = -1;
    {
        e2e::VirtualDisplay first;
        e2e::VirtualDisplay second;
        EXPECT_NE(first.name(), second.name());
        EXPECT_EQ(first.name().rfind(":", 0), 0u) << first.name();
        firstPid = first.pid();
        // Signal 0 delivers nothing and only checks that the process exists.
        EXPECT_EQ(kill(firstPid, 0), 0);
    }
    // The destructor has to reap the server as well as kill it, since a zombie would still answer
    // this call with 0.
    EXPECT_NE(kill(firstPid, 0), 0);
}

TEST_F(SupportPatternProbe, WindowIsFoundWhereItAskedToBeWithItsPicture)
{
    const e2e::Window window = e2e::Window::find(display, "Pattern Probe");
    // The probe asks for a size of 240 by 160 at (20, 30); Rect puts the position first.
    EXPECT_EQ(window.geometry(), (e2e::Rect{20, 30, 240, 160}));
    // A part of the title must not match, which exercises the anchors of the search pattern.
    EXPECT_FALSE(e2e::Window::exists(display.name(), "Pattern"));

    // A window can be visible before its first frame, so the test waits for the green rectangle,
    // which the probe fills last.
    const e2e::PictureWait drawn = e2e::waitForPicture(window, [](const e2e::Image& image) {
        return !e2e::findBlobs(image, e2e::near(green, flatTolerance)).empty();
    });
    ASSERT_TRUE(drawn) << e2e::saveArtifact(drawn.image, "first-frame");
    const e2e::Image& image = drawn.image;
    ASSERT_EQ(image.width(), 240);
    ASSERT_EQ(image.height(), 160);
    // Blue keeps 31200 of the 38400 pixels: red covers 80 * 60 = 4800 and green 60 * 40 = 2400.
    EXPECT_EQ(e2e::dominantColour(image, image.bounds()), blue);

    const auto reds = e2e::findBlobs(image, e2e::near(red, flatTolerance));
    ASSERT_EQ(reds.size(), 1u) << e2e::saveArtifact(image, "reds");
    // The probe gives glRecti two corners, (20, 20) and (100, 80), which make a size of 80 by 60
    // here.
    EXPECT_EQ(reds[0].bounds, (e2e::Rect{20, 20, 80, 60})) << e2e::saveArtifact(image, "reds");
    const auto greens = e2e::findBlobs(image, e2e::near(green, flatTolerance));
    ASSERT_EQ(greens.size(), 1u) << e2e::saveArtifact(image, "greens");
    EXPECT_EQ(greens[0].bounds, (e2e::Rect{140, 100, 60, 40})) << e2e::saveArtifact(image, "greens");
}

TEST_F(SupportPatternProbe, ClicksDragsAndKeysArriveAtWindowCoordinates)
{
    const e2e::Window window = e2e::Window::find(display, "Pattern Probe");
    // Two equal pictures alone may both be from before the first frame.
    const e2e::PictureWait drawn = e2e::waitForPicture(
        window, [](const e2e::Image& image) { return !e2e::findBlobs(image, e2e::near(red, flatTolerance)).empty(); });
    ASSERT_TRUE(drawn) << e2e::saveArtifact(drawn.image, "first-frame");
    const auto reds = e2e::findBlobs(drawn.image, e2e::near(red, flatTolerance));
    ASSERT_FALSE(reds.empty()) << e2e::saveArtifact(drawn.image, "first-frame");
    // The target comes from the screenshot, so the clicks below also show that picture coordinates
    // and event coordinates agree.
    const e2e::Point target = reds[0].centroid();

    e2e::Input input(window);
    input.click(target);
    std::ostringstream press, release;
    // The numbers after "mouse" are button, state, x and y. GLUT counts the left button as 0 and
    // the middle one as 1, a press as 0 and a release as 1.
    press << "mouse 0 0 " << target.x << " " << target.y;
    release << "mouse 0 1 " << target.x << " " << target.y;
    // The probe prints the press before the release, so once the release is here the press can be
    // looked up without another wait.
    ASSERT_TRUE(printed(release.str())) << program.standardOutput();
    EXPECT_NE(program.standardOutput().find(press.str() + "\n"), std::string::npos) << program.standardOutput();

    input.click({10, 10}, e2e::middleButton);
    EXPECT_TRUE(printed("mouse 1 1 10 10")) << program.standardOutput();

    // Four steps over 100 pixels are 25 apart, which puts the motions between the ends at x = 55,
    // 80 and 105.
    input.drag({30, 40}, {130, 40}, e2e::leftButton, 4);
    for (const char* line : {"mouse 0 0 30 40", "motion 55 40", "motion 80 40", "motion 105 40", "mouse 0 1 130 40"})
        EXPECT_TRUE(printed(line)) << line << "\n" << program.standardOutput();

    // Two steps from y = 20 to 60 pass through 40. No button is held, so GLUT reports the motion
    // as passive.
    input.glide({200, 20}, {200, 60}, 2);
    EXPECT_TRUE(printed("passive 200 40")) << program.standardOutput();

    input.key("x");
    // The picture from before the key is the reference; the key turns the green rectangle yellow.
    const e2e::PictureWait changed = e2e::waitForChange(window, drawn.image);
    ASSERT_TRUE(changed) << e2e::saveArtifact(changed.image, "after-x");
    // The whole rectangle must have turned, 2400 pixels, and nothing else may be yellow.
    EXPECT_EQ(e2e::countPixels(changed.image, e2e::near(yellow, flatTolerance)), 60 * 40)
        << e2e::saveArtifact(changed.image, "after-x");
    // 120 is the character code of "x", and (200, 60) is where the glide left the pointer.
    EXPECT_TRUE(printed("key 120 200 60")) << program.standardOutput();
}

TEST_F(SupportPatternProbe, EscapeEndsTheProgramWithStatusOne)
{
    const e2e::Window window = e2e::Window::find(display, "Pattern Probe");
    e2e::Input input(window);
    // With no window manager to assign the focus, X by default sends keys to the window under the
    // pointer.
    input.moveTo({50, 50});
    // The probe has no case of its own for this key and passes it on to
    // GlutWindow::handleKeyboard.
    input.key("Escape");
    // Asserted, because the exit status checked next means something only once the program has
    // ended.
    ASSERT_TRUE(program.waitForExit(timeout)) << program.describeEnd();
    EXPECT_EQ(program.exitStatus(), 1) << program.describeEnd();
    EXPECT_EQ(program.standardError(), "");
}

TEST(SupportStartedProgram, FindsTheWindowAndItsFirstFrames)
{
    e2e::VirtualDisplay display;
    e2e::StartedProgram started(display, PATTERN_PROBE_PROGRAM, "Pattern Probe");
    EXPECT_EQ(started.window().geometry(), (e2e::Rect{20, 30, 240, 160}));
    const e2e::Image& first = started.firstPicture();
    EXPECT_EQ(e2e::dominantColour(first, first.bounds()), blue) << e2e::saveArtifact(first, "first");
    EXPECT_EQ(e2e::findBlobs(first, e2e::near(green, flatTolerance)).size(), 1u) << e2e::saveArtifact(first, "first");
    // Finding the window and taking its picture must leave the program running.
    EXPECT_TRUE(started.program().isRunning()) << started.program().describeEnd();
}

TEST(SupportStartedProgram, AProgramThatEndsWithoutAWindowIsExplained)
{
    e2e::VirtualDisplay display;
    e2e::ProgramOptions options;
    // The shell plays a program that fails at start: it writes one line on standard error and
    // exits with 3, without opening a window.
    options.arguments = {"-c", "echo 'cannot open scene.iv' >&2; exit 3"};
    e2e::StartedProgram started(display, "/bin/sh", "Pattern Probe", options);
    try {
        // Longer than CTest lets the test run: only the program's end can
        // stop the wait in time.
        started.window(e2e::Milliseconds(600000));
        // Reached only when window() returns instead of throwing.
        ADD_FAILURE() << "a window was found";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        // The message must name the title looked for, the way the program ended and what it wrote
        // on standard error.
        EXPECT_NE(message.find("\"Pattern Probe\""), std::string::npos) << message;
        EXPECT_NE(message.find("exit status 3"), std::string::npos) << message;
        EXPECT_NE(message.find("cannot open scene.iv"), std::string::npos) << message;
    }
}

} // namespace
