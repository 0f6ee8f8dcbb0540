/*
 * Drives the capture and close commands of a real 4 by 2 GLUT window and compares the files they
 * leave with images built byte by byte here. CaptureWindow draws a known picture into the colour,
 * depth and stencil buffers and counts the calls it gets, so that a test sees both the file and
 * how it came about. The fixture changes the whole process's working directory to a temporary
 * folder before it makes the window, because captures go to relative names. The last test ends its
 * process and therefore runs in a death test's child.
 */
#include "GlutTestLoop.h"

#include <e2e/TemporaryDirectory.h>
#include <glutwin/GlutMaster.h>
#include <glutwin/GlutWindow.h>

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Takes a list rather than a string literal because pixel data holds zero bytes, at which a
// literal converted to std::string would end.
std::string bytes(std::initializer_list<int> values)
{
    std::string text;
    for (const int value : values) {
        text.push_back(static_cast<char>(value));
    }
    return text;
}

// A 4 by 2 window whose handleDisplay draws the colour `fill` with a white
// pixel at the top right, depth 0 (near) in the left half and 1.0 in the
// right, stencil 7 in the bottom row and 0 in the top row.
class CaptureWindow : public GlutWindow {
public:
    CaptureWindow()
        : GlutWindow("Capture", 4, 2, 700, 0, 50)
    {
    }
    // Closing here, while the object is still a CaptureWindow, lets virtual calls made by close()
    // reach the overrides below; from the base destructor they no longer would.
    ~CaptureWindow() { close(); }

    void handleDisplay() override
    {
        ++draws;
        glClearColor(fill[0] / 255.0f, fill[1] / 255.0f, fill[2] / 255.0f, 1);
        glClearDepth(1.0);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        // glClear obeys the scissor box. GL counts rows from the bottom, so x 3, y 1 is the last
        // pixel of the top row.
        glScissor(3, 1, 1, 1);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(0, 0, 2, 2);
        glClearDepth(0.0);
        glClear(GL_DEPTH_BUFFER_BIT);
        glScissor(0, 0, 4, 1);
        glClearStencil(7);
        glClear(GL_STENCIL_BUFFER_BIT);
        // Left enabled, the scissor box would confine the next full clear, here or in a test, to
        // the bottom row.
        glDisable(GL_SCISSOR_TEST);
    }
    // Counts together with handlePostDisplay, so a total of 0 shows that neither ran.
    void handlePreDisplay() override { ++frameEnds; }
    void handlePostDisplay() override { ++frameEnds; }
    void handleClose() override { ++closes; }

    int counter() const { return frameCounter; }
    void setCounter(int value) { frameCounter = value; }
    int id() const { return windowId; }
    const GlutMenu& commandMenu() const { return rightMenu; }

    int fill[3] = {0, 0, 0};
    int draws = 0;
    int frameEnds = 0;
    int closes = 0;
};

// Image files start with the top row, so the white pixel is the fourth of the first row: 11 bytes
// of header, then 4 * 2 * 3 = 24 bytes of colour.
std::string colourFile(int r, int g, int b)
{
    return "P6 4 2 255\n" + bytes({r, g, b, r, g, b, r, g, b, 255, 255, 255}) +
           bytes({r, g, b, r, g, b, r, g, b, r, g, b});
}

// Depth is written inverted: the near half, 0.0, becomes 255 and the far half, 1.0, becomes 0.
// Stencil values are written unscaled, with the bottom row's 7s last.
const std::string depthFile = "P5 4 2 255\n" + bytes({255, 255, 0, 0, 255, 255, 0, 0});
const std::string stencilFile = "P5 4 2 255\n" + bytes({0, 0, 0, 0, 7, 7, 7, 7});

std::vector<std::string> filesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Each test runs in a working directory of its own, where the captures go.
class Capture : public ::testing::Test {
protected:
    void SetUp() override
    {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        glutwin_test::keepRegistryOpen();
        ASSERT_EQ(chdir(folder.path().c_str()), 0);
        window = std::make_unique<CaptureWindow>();
    }

    // The process must leave the folder before the fixture destroys it, and the next test's
    // startFolder is read from the directory restored here.
    void TearDown() override
    {
        window.reset();
        EXPECT_EQ(chdir(startFolder.c_str()), 0);
    }

    std::string startFolder = fs::current_path().string();
    e2e::TemporaryDirectory folder{"glutwin-capture"};
    std::unique_ptr<CaptureWindow> window;
};

TEST_F(Capture, CommandsRedrawAndWriteNumberedFilesWhateverTheKind)
{
    // One counter numbers all three kinds, and the name ends in .ppm even where the contents are a
    // P5 greyscale image.
    const struct {
        int command;
        int fill[3];
        const char* fileName;
        std::string contents;
    } steps[] = {
        {GlutWindow::captureColourCommand, {255, 0, 0}, "00000000.ppm", colourFile(255, 0, 0)},
        {GlutWindow::captureDepthCommand, {0, 0, 255}, "00000001.ppm", depthFile},
        {GlutWindow::captureStencilCommand, {0, 0, 255}, "00000002.ppm", stencilFile},
        {GlutWindow::captureColourCommand, {0, 255, 0}, "00000003.ppm", colourFile(0, 255, 0)},
    };
    int draws = 0;
    for (const auto& step : steps) {
        // Whatever the buffers hold before the command, the capture shows
        // what its own redraw drew.
        glClearColor(0.5f, 0.5f, 0.5f, 1);
        glClearDepth(0.5);
        glClearStencil(99);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        std::copy(step.fill, step.fill + 3, window->fill);

        window->handleMenu(step.command);
        EXPECT_EQ(window->draws, ++draws) << step.fileName;
        EXPECT_EQ(e2e::readFile(folder.file(step.fileName)), step.contents) << step.fileName;
    }
    EXPECT_EQ(window->counter(), 4);
    EXPECT_EQ(window->frameEnds, 0) << "a capture neither swaps nor runs the display callback's other steps";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Capture, FrameNamesHaveAtLeastEightDigitsAndTheCounterAdvances)
{
    // The name comes from the value before the step. The minus sign counts towards the eight
    // characters, so -1 gives "-0000001". After INT_MAX the counter must wrap to INT_MIN, which a
    // plain signed increment does not guarantee.
    const struct {
        int counter;
        const char* name;
        int next;
    } cases[] = {
        {0, "00000000", 1},
        {42, "00000042", 43},
        {99999999, "99999999", 100000000},
        {123456789, "123456789", 123456790},
        {-1, "-0000001", 0},
        {INT_MAX, "2147483647", INT_MIN},
    };
    for (const auto& row : cases) {
        window->setCounter(row.counter);
        EXPECT_EQ(window->nextFrameName(), row.name) << row.counter;
        EXPECT_EQ(window->counter(), row.next) << row.counter;
    }
}

TEST_F(Capture, OtherCodesChangeNothing)
{
    // One window serves all the codes, so a side effect of an earlier code also fails the rows
    // after it.
    for (const int code : {0, 255, 0xFF04, 0xFEFF, -1, 0x1FF01}) {
        window->handleMenu(code);
        EXPECT_EQ(window->counter(), 0) << code;
        EXPECT_EQ(window->draws, 0) << code;
        EXPECT_NE(window->id(), -1) << code;
        EXPECT_TRUE(filesIn(folder.path()).empty()) << code;
    }
}

TEST_F(Capture, CaptureSaysWhetherEveryByteReachedTheFile)
{
    using Capturer = bool (GlutWindow::*)(const std::string&);
    const struct {
        const char* kind;
        Capturer capture;
        std::string contents;
    } kinds[] = {
        {"colour", &GlutWindow::captureRGB, colourFile(0, 0, 0)},
        {"depth", &GlutWindow::captureZ, depthFile},
        {"stencil", &GlutWindow::captureStencil, stencilFile},
    };
    // /dev/full opens normally but refuses the data. A 35-byte colour image fits in an output
    // buffer, so the error may appear only at the flush or close, and the result must include
    // that.
    const struct {
        const char* name;
        std::string path;
        bool written;
    } places[] = {
        {"a new file", "new.ppm", true},
        {"a longer file, truncated", "old.ppm", true},
        {"a file in a missing folder", "missing/new.ppm", false},
        {"a folder", "folder.ppm", false},
        {"a device that is always full", "/dev/full", false},
    };
    for (const auto& kind : kinds) {
        // Written anew for each kind, since the previous capture shortened it. Without truncation,
        // the rest of the 1000 bytes would follow the image and fail the comparison.
        folder.write("old.ppm", std::string(1000, 'x'));
        // From the second kind on the folder already exists, which create_directory reports by
        // returning false, not by throwing.
        fs::create_directory(folder.file("folder.ppm"));
        for (const auto& place : places) {
            const std::string where = std::string(kind.kind) + " into " + place.name;
            EXPECT_EQ(((*window).*kind.capture)(place.path), place.written) << where;
            if (place.written) {
                EXPECT_EQ(e2e::readFile(place.path), kind.contents) << where;
            }
        }
        EXPECT_FALSE(fs::exists(folder.file("missing"))) << kind.kind;
        EXPECT_TRUE(fs::is_directory(folder.file("folder.ppm"))) << kind.kind;
    }
}

TEST_F(Capture, CommandNamesTheFileItCouldNotWriteAndTheCounterStillAdvances)
{
    // A folder of that name makes opening the file fail for every user, root included, unlike a
    // write-protected file.
    fs::create_directory(folder.file("00000000.ppm"));

    testing::internal::CaptureStderr();
    window->handleMenu(GlutWindow::captureColourCommand);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Cannot write the image file 00000000.ppm\n");
    EXPECT_EQ(window->counter(), 1);
    EXPECT_TRUE(fs::is_directory(folder.file("00000000.ppm")));

    testing::internal::CaptureStderr();
    window->handleMenu(GlutWindow::captureDepthCommand);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "a capture that succeeds is silent";
    EXPECT_EQ(e2e::readFile(folder.file("00000001.ppm")), depthFile);
}

TEST_F(Capture, CloseCommandClosesAWindowThatIsNotTheLast)
{
    window->handleMenu(GlutWindow::closeCommand);
    EXPECT_EQ(window->id(), -1);
    EXPECT_EQ(window->closes, 1);
    EXPECT_FALSE(window->captureRGB("closed.ppm")) << "a window without a GLUT window captures nothing";
    EXPECT_TRUE(filesIn(folder.path()).empty());
}

TEST_F(Capture, EveryWindowGetsTheFourCommandsThroughItsMenuAgainWhenReopened)
{
    // Kept in a local because the menu is still queried after the window object is gone.
    const int menu = window->commandMenu().menuId;
    ASSERT_NE(menu, -1);
    // GLUT_MENU_NUM_ITEMS refers to the current menu, so each count needs glutSetMenu first.
    glutSetMenu(menu);
    EXPECT_EQ(glutGet(GLUT_MENU_NUM_ITEMS), 4);

    // GLUT makes the menu's window current before it calls the menu callback.
    glutSetWindow(window->id());
    GlutMaster::menuCallback(GlutWindow::captureStencilCommand);
    EXPECT_EQ(e2e::readFile(folder.file("00000000.ppm")), stencilFile);

    window->close();
    window->open();
    EXPECT_EQ(window->commandMenu().menuId, menu) << "the re-opened window gets the same menu";
    glutSetMenu(menu);
    EXPECT_EQ(glutGet(GLUT_MENU_NUM_ITEMS), 4);

    window.reset();
    glutSetMenu(menu);
    EXPECT_EQ(glutGet(GLUT_MENU_NUM_ITEMS), 0) << "the window's teardown removes the items";
}

TEST(CloseCommand, OnTheLastWindowEndsTheProcessWithStatus1AndNoMessage)
{
    // In this style the child starts the test program afresh and runs this test up to EXPECT_EXIT,
    // so it initialises GLUT itself instead of sharing the parent's display connection.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    glutwin_test::initGlutOnce();
    // The block must not return: the command has to exit from inside handleMenu. The pattern's
    // anchors demand an empty standard error, as an unanchored one could match part of a message.
    EXPECT_EXIT(
        {
            GlutWindow only("Only", 4, 2, 700, 0, 50);
            only.handleMenu(GlutWindow::closeCommand);
        },
        ::testing::ExitedWithCode(1), "^$");
}

}
