// The command menu end to end: menu_probe on a display of its own, driven
// with real X input, its image files read from its working directory.

#include <e2e/e2e.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using e2e::Milliseconds;

constexpr int saveColour = 0;
constexpr int saveDepth = 1;
constexpr int saveStencil = 2;
constexpr int closeWindow = 3;

// menu_probe draws its rectangles with clears, so their pixels are exact; 8
// levels only keep a converting visual from splitting a blob.
constexpr int blobTolerance = 8;
const e2e::Rgb red{255, 0, 0};
const e2e::Rgb background{64, 64, 64};

std::string header(const std::string& magic, const e2e::Image& picture)
{
    return magic + " " + std::to_string(picture.width()) + " " + std::to_string(picture.height()) + " 255\n";
}

class CommandMenu : public ::testing::Test {
protected:
    void start(const std::vector<std::string>& arguments)
    {
        e2e::ProgramOptions options;
        options.arguments = arguments;
        options.display = display.name();
        options.workingDirectory = folder.path();
        program = std::make_unique<e2e::Program>(MENU_PROBE_PROGRAM, options);
    }

    // The window's picture once its rectangles are drawn and it has stopped
    // drawing.
    e2e::Image drawn(const e2e::Window& window)
    {
        const e2e::PictureWait first = e2e::waitForPicture(window, [](const e2e::Image& picture) {
            return !e2e::findBlobs(picture, e2e::near(red, blobTolerance)).empty();
        });
        EXPECT_TRUE(first) << e2e::saveArtifact(first.image, "not-drawn");
        const e2e::PictureWait still = e2e::waitForStill(window);
        EXPECT_TRUE(still) << e2e::saveArtifact(still.image, "never-still");
        return still.image;
    }

    // Opens the window's menu with a right click at `at` and picks entry
    // `entry` (0 is the first) with a left click: freeglut keeps a menu open
    // after a click. The menu is a window of its own, titled by freeglut,
    // with its four entries stacked in equal rows; it draws them once the
    // pointer moves over it.
    void pick(const e2e::Window& window, e2e::Point at, int entry)
    {
        e2e::Input input(window);
        input.click(at, e2e::rightButton);
        const e2e::Window menu = e2e::Window::find(display, "freeglut menu");
        input.moveTo({at.x + 3, at.y + 3});
        const e2e::PictureWait shown = e2e::waitForPicture(menu, [](const e2e::Image& picture) {
            return e2e::countPixels(picture, e2e::isNot(e2e::near({0, 0, 0}, 0)))
                > picture.width() * picture.height() / 2;
        });
        ASSERT_TRUE(shown) << e2e::saveArtifact(shown.image, "menu");
        const e2e::Rect frame = menu.geometry();
        const int x = frame.x + frame.width / 2;
        const int y = frame.y + frame.height * (2 * entry + 1) / 8;
        input.xdotool({"mousemove", std::to_string(x), std::to_string(y)});
        input.xdotool({"click", std::to_string(e2e::leftButton)});
    }

    // The contents of a file in the program's folder once it has `size` bytes.
    std::string completeFile(const std::string& name, std::size_t size)
    {
        std::string contents;
        e2e::waitUntil(
            [&] {
                contents = e2e::fileExists(folder.file(name)) ? e2e::readFile(folder.file(name)) : "";
                return contents.size() == size;
            },
            Milliseconds(10000));
        EXPECT_EQ(contents.size(), size) << name;
        return contents;
    }

    // The first file that a save command wrote, once the program has named
    // it on standard output as `saved` and it holds the Netpbm header of
    // `magic` and bytesPerPixel bytes for each pixel of `shown`; empty when
    // it does not.
    std::string savedFile(const std::string& saved, const std::string& magic, const e2e::Image& shown,
                          std::size_t bytesPerPixel)
    {
        const std::string name = "00000000.ppm";
        EXPECT_TRUE(program->waitForOutput(saved + " " + name + "\n", Milliseconds(10000)))
            << program->standardOutput();
        const std::string fileHeader = header(magic, shown);
        const std::string file = completeFile(name, fileHeader.size() + bytesPerPixel * shown.width() * shown.height());
        const bool whole = file.size() > fileHeader.size() && file.substr(0, fileHeader.size()) == fileHeader;
        EXPECT_TRUE(whole) << name << " does not start with " << fileHeader;
        return whole ? file : "";
    }

    e2e::Point redCentre(const e2e::Image& picture)
    {
        const auto blobs = e2e::findBlobs(picture, e2e::near(red, blobTolerance));
        EXPECT_FALSE(blobs.empty()) << e2e::saveArtifact(picture, "no-red");
        return blobs.empty() ? e2e::Point{} : blobs[0].centroid();
    }

    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory folder{"glutwin-menu"};
    std::unique_ptr<e2e::Program> program;
};

// The first pixel, row by row from the top, that matches; -1, -1 if none.
e2e::Point firstPixel(const e2e::Image& picture, const e2e::ColourPredicate& matches)
{
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (matches(picture.at(x, y))) {
                return {x, y};
            }
        }
    }
    return {-1, -1};
}

// The byte of a P5 file for the pixel at x, y counted from the top, as
// screenshots count.
int greyAt(const std::string& file, const std::string& fileHeader, int width, e2e::Point p)
{
    return static_cast<unsigned char>(file[fileHeader.size() + static_cast<std::size_t>(p.y) * width + p.x]);
}

TEST_F(CommandMenu, SaveColourImageWritesWhatTheWindowShows)
{
    start({});
    const e2e::Window window = e2e::Window::find(display, "Menu probe");
    const e2e::Image shown = drawn(window);
    const e2e::Rect geometry = window.geometry();
    ASSERT_EQ(shown.width(), geometry.width);
    ASSERT_EQ(shown.height(), geometry.height);

    pick(window, redCentre(shown), saveColour);
    const std::string file = savedFile("Saved colour image", "P6", shown, 3);
    ASSERT_FALSE(file.empty());
    const e2e::Image saved = e2e::Image::fromPpm(file);
    // The file is the frame read back from the program's buffer, the
    // screenshot the same frame as X shows it after the swap; on a 24-bit
    // visual they agree exactly. 2 levels allow a visual that stores colours
    // at another precision, while a flipped, shifted or stale picture differs
    // by 64 levels or more (the grey against every rectangle).
    EXPECT_EQ(e2e::countDifferentPixels(saved, shown, 2), 0) << e2e::saveArtifact(saved, "saved") << "\n"
                                                             << e2e::saveArtifact(shown, "shown");
    EXPECT_TRUE(program->isRunning());
    EXPECT_EQ(program->standardError(), "");
}

// One gesture: the right button pressed on the window, the pointer moved in
// steps onto the third entry, the button released there. The window lies 40
// pixels from the screen's corner both ways, more than an entry's height: a
// release measured from the wrong corner would pick the first entry. It is
// the window's first press of the button, the one that makes its menu.
TEST_F(CommandMenu, PressMoveReleasePicksTheEntryUnderThePointer)
{
    start({});
    const e2e::Window window = e2e::Window::find(display, "Menu probe");
    const e2e::Image shown = drawn(window);
    e2e::Input input(window);
    input.moveTo(redCentre(shown));
    input.press(e2e::rightButton);
    const e2e::Window menu = e2e::Window::find(display, "freeglut menu");
    const e2e::Rect frame = menu.geometry();
    e2e::Input overMenu(menu);
    overMenu.glide({1, 1}, {frame.width / 2, frame.height * (2 * saveStencil + 1) / 8}, 8);
    overMenu.release(e2e::rightButton);

    const std::string file = savedFile("Saved stencil image", "P5", shown, 1);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(greyAt(file, header("P5", shown), shown.width(), redCentre(shown)), 1)
        << "the red rectangle's stencil value";
    EXPECT_EQ(program->standardError(), "");
}

TEST_F(CommandMenu, CloseWindowClosesOneWindowAndTheLastEndsTheProgram)
{
    start({"two"});
    const e2e::Window first = e2e::Window::find(display, "Menu probe");
    const e2e::Window second = e2e::Window::find(display, "Menu probe 2");
    const e2e::Image shown = drawn(second);
    pick(first, redCentre(drawn(first)), closeWindow);
    ASSERT_TRUE(e2e::waitUntil([&] { return !e2e::Window::exists(display.name(), "Menu probe"); }, Milliseconds(10000)))
        << "the first window is still there";
    ASSERT_TRUE(program->isRunning()) << program->describeEnd() << "\n" << program->standardError();

    // The program goes on after GLUT destroyed a window from inside a menu
    // callback: the other window still answers its menu.
    const e2e::Point redPixel = redCentre(shown);
    pick(second, redPixel, saveDepth);
    const std::string file = savedFile("Saved depth image", "P5", shown, 1);
    ASSERT_FALSE(file.empty());
    const std::string fileHeader = header("P5", shown);
    const e2e::Point greyPixel = firstPixel(shown, e2e::near(background, blobTolerance));
    ASSERT_GE(greyPixel.x, 0) << e2e::saveArtifact(shown, "no-background");
    EXPECT_EQ(greyAt(file, fileHeader, shown.width(), redPixel), 255) << "the red rectangle lies at depth 0";
    EXPECT_EQ(greyAt(file, fileHeader, shown.width(), greyPixel), 0) << "the background lies at depth 1";

    pick(second, redPixel, closeWindow);
    ASSERT_TRUE(program->waitForExit(Milliseconds(10000)));
    EXPECT_EQ(program->exitStatus(), 1) << program->describeEnd();
    EXPECT_EQ(program->standardError(), "");
}

TEST_F(CommandMenu, ReopenedWindowHasItsMenuAgain)
{
    start({"two"});
    const e2e::Window first = e2e::Window::find(display, "Menu probe");
    const e2e::Point redPixel = redCentre(drawn(first));
    e2e::Input(first).moveTo(redPixel);
    e2e::Input(first).key("r");

    unsigned long reopenedId = first.id();
    ASSERT_TRUE(e2e::waitUntil(
        [&] {
            if (e2e::Window::exists(display.name(), "Menu probe")) {
                reopenedId = e2e::Window::find(display, "Menu probe").id();
            }
            return reopenedId != first.id();
        },
        Milliseconds(10000)))
        << "the window was not opened again";
    const e2e::Window reopened(display.name(), reopenedId);
    const e2e::Image shown = drawn(reopened);

    pick(reopened, redCentre(shown), saveStencil);
    const std::string file = savedFile("Saved stencil image", "P5", shown, 1);
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(greyAt(file, header("P5", shown), shown.width(), redCentre(shown)), 1)
        << "the red rectangle's stencil value";
    EXPECT_EQ(program->standardError(), "");
}

}
