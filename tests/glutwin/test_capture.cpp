/*
 * Tests what a window's commands do: saving its colour, depth and stencil planes and PNG images,
 * closing it, and keeping its command menu in GLUT. A window with a tiny picture known pixel by
 * pixel is captured into a temporary working folder, and the bytes written are compared with files
 * built by hand. Replacements for GLUT's menu functions note each call before freeglut runs it, so
 * that tests can ask which button got a menu and what its items say. Those notes are global to the
 * process and outlive a test, so a test clears them or looks them up by menu id.
 */
#include "GlutTestLoop.h"
#include "RecordingWindow.h"

#include <e2e/Image.h>
#include <e2e/TemporaryDirectory.h>
#include <glutwin/GlutMaster.h>
#include <glutwin/GlutWindow.h>

#include <GL/glut.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

// These definitions take the place of freeglut's for the test program: each
// records which button of which window got or lost its menu, then hands the
// call on to freeglut.
namespace {

// One attach or detach call: the id of the window current at that moment and the button. The
// comparison lets a whole list of calls be checked with one EXPECT_EQ.
struct MenuCall {
    int window;
    int button;
    bool operator==(const MenuCall& other) const { return window == other.window && button == other.button; }
};

// Both lists only grow, in call order, until a test clears them; other windows' calls land here
// too.
std::vector<MenuCall> menuAttachments;
std::vector<MenuCall> menuDetachments;

// Looks up the next definition of the name after this program's own in the dynamic linker's search
// order, which is freeglut's. The cast is unchecked, so Function must match the real signature
// exactly.
template <typename Function>
Function freeglutsOwn(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}

extern "C" void glutAttachMenu(int button)
{
    menuAttachments.push_back({glutGetWindow(), button});
    // Static, so the lookup runs at the first call only. Calling glutAttachMenu by name here would
    // recurse into this definition.
    static const auto freeglut = freeglutsOwn<void (*)(int)>("glutAttachMenu");
    freeglut(button);
}

extern "C" void glutDetachMenu(int button)
{
    menuDetachments.push_back({glutGetWindow(), button});
    static const auto freeglut = freeglutsOwn<void (*)(int)>("glutDetachMenu");
    freeglut(button);
}

// The labels of every GLUT menu's items, kept as GLUT keeps them, since
// freeglut tells no label: by the id of the menu current at each call.
namespace {
// Index 0 holds the label of GLUT's item 1. A menu id seen for the first time gets an empty list.
std::map<int, std::vector<std::string>> menuLabels;
}

extern "C" void glutAddMenuEntry(const char* label, int value)
{
    menuLabels[glutGetMenu()].push_back(label);
    static const auto freeglut = freeglutsOwn<void (*)(const char*, int)>("glutAddMenuEntry");
    freeglut(label, value);
}

extern "C" void glutAddSubMenu(const char* label, int submenu)
{
    menuLabels[glutGetMenu()].push_back(label);
    static const auto freeglut = freeglutsOwn<void (*)(const char*, int)>("glutAddSubMenu");
    freeglut(label, submenu);
}

extern "C" void glutChangeToMenuEntry(int item, const char* label, int value)
{
    // GLUT counts items from 1, the vector from 0. With at(), changing an item that was never
    // added throws instead of writing past the end.
    menuLabels[glutGetMenu()].at(static_cast<std::size_t>(item - 1)) = label;
    static const auto freeglut = freeglutsOwn<void (*)(int, const char*, int)>("glutChangeToMenuEntry");
    freeglut(item, label, value);
}

extern "C" void glutChangeToSubMenu(int item, const char* label, int submenu)
{
    menuLabels[glutGetMenu()].at(static_cast<std::size_t>(item - 1)) = label;
    static const auto freeglut = freeglutsOwn<void (*)(int, const char*, int)>("glutChangeToSubMenu");
    freeglut(item, label, submenu);
}

extern "C" void glutRemoveMenuItem(int item)
{
    std::vector<std::string>& labels = menuLabels[glutGetMenu()];
    // Later labels move down by one, as GLUT renumbers the items after a removed one. The item
    // must exist, since erase checks nothing.
    labels.erase(labels.begin() + (item - 1));
    static const auto freeglut = freeglutsOwn<void (*)(int)>("glutRemoveMenuItem");
    freeglut(item);
}

namespace {

// Builds a binary string from values of 0 to 255. Zero bytes are kept, because push_back, unlike a
// C string, does not end at them.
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
    {}
    // Closes here, while the object is still a CaptureWindow, since a window must not be destroyed
    // while it is registered. It also runs for windows that a test has closed already.
    ~CaptureWindow() { close(); }

    // Paints with clears alone, each limited to a scissor box, so every pixel has an exact value
    // that no rasterisation rule can shift. The first clear comes before the scissor test is
    // enabled and so covers the whole window.
    void handleDisplay() override
    {
        ++draws;
        glClearColor(fill[0] / 255.0f, fill[1] / 255.0f, fill[2] / 255.0f, 1);
        glClearDepth(1.0);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        // GL counts rows from the bottom: in a window two rows high, y = 1 is the top row, and x =
        // 3 is the last of four columns.
        glScissor(3, 1, 1, 1);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(0, 0, 2, 2);
        glClearDepth(0.0);
        glClear(GL_DEPTH_BUFFER_BIT);
        glScissor(0, 0, 4, 1);
        glClearStencil(7);
        glClear(GL_STENCIL_BUFFER_BIT);
        // The scissor test stays on between redraws unless disabled. Left on, the next redraw's
        // opening clear would reach only the bottom row, the last box set.
        glDisable(GL_SCISSOR_TEST);
    }
    // Both steps around a display share one count and do not call the base class, so any run of
    // either shows as a non-zero frameEnds.
    void handlePreDisplay() override { ++frameEnds; }
    void handlePostDisplay() override { ++frameEnds; }
    void handleClose() override { ++closes; }

    int counter() const { return frameCounter; }
    // Lets a test start near INT_MAX without taking billions of captures.
    void setCounter(int value) { frameCounter = value; }
    int id() const { return windowId; }
    // The command menu, realised as the first press of its button realises
    // it.
    const GlutMenu& commandMenu()
    {
        // GLUT's menu attachment works on the current window, so this one is made current first,
        // whichever window a test used last.
        glutSetWindow(windowId);
        rightMenu.realise();
        return rightMenu;
    }

    // Red, green and blue from 0 to 255; handleDisplay divides them by 255. Tests that leave it
    // alone get black.
    int fill[3] = {0, 0, 0};
    int draws = 0;
    int frameEnds = 0;
    int closes = 0;
};

// The expected PPM: an 11-byte header, then 8 pixels of 3 bytes, 35 bytes in all. Image rows run
// from the top, so the white pixel ends the first row although GL draws it at y = 1.
std::string colourFile(int r, int g, int b)
{
    return "P6 4 2 255\n" + bytes({r, g, b, r, g, b, r, g, b, 255, 255, 255})
        + bytes({r, g, b, r, g, b, r, g, b, r, g, b});
}

// Depth is saved inverted: the near half, cleared to 0.0, becomes 255 and the far half, at 1.0,
// becomes 0. Both rows are alike because the near box is two rows high.
const std::string depthFile = "P5 4 2 255\n" + bytes({255, 255, 0, 0, 255, 255, 0, 0});
// Stencil values are saved unscaled, 7 as 7. The bottom row, which holds them, comes last.
const std::string stencilFile = "P5 4 2 255\n" + bytes({0, 0, 0, 0, 7, 7, 7, 7});

// Lists the names directly in the folder, in no particular order, so it suits checks for emptiness
// better than comparisons with a list.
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
        // In this style a death test's child starts the program afresh and runs the test from its
        // beginning, so the child has a fixture, folder and window of its own.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // Must come before a test closes its window: closing the last registered window ends the
        // process.
        glutwin_test::keepRegistryOpen();
        // Captures are named by relative paths, so the working directory decides where they go.
        ASSERT_EQ(chdir(folder.path().c_str()), 0);
        window = std::make_unique<CaptureWindow>();
    }

    void TearDown() override
    {
        window.reset();
        // Each fixture reads startFolder when it is constructed. Without this step the next test
        // would take this test's temporary folder for its start.
        EXPECT_EQ(chdir(startFolder.c_str()), 0);
    }

    // Names that a capture must leave alone: a file of the user's, a
    // symbolic link to another file of the user's, a link to nothing, and a
    // folder.
    struct TakenNames {
        const char* file;
        const char* link;
        const char* danglingLink;
        const char* folder;
    };

    void take(const TakenNames& names)
    {
        folder.write(names.file, usersBytes);
        folder.write("target.txt", usersBytes);
        fs::create_symlink(folder.file("target.txt"), folder.file(names.link));
        fs::create_symlink(folder.file("nowhere.txt"), folder.file(names.danglingLink));
        fs::create_directory(folder.file(names.folder));
    }

    // Checks the links themselves as well as the bytes: a capture that replaced a link would spoil
    // read_symlink, one that wrote through it would change target.txt, and one that followed the
    // dangling link would create nowhere.txt.
    void expectUntouched(const TakenNames& names, const std::string& context)
    {
        EXPECT_EQ(e2e::readFile(folder.file(names.file)), usersBytes) << context;
        EXPECT_EQ(e2e::readFile(folder.file("target.txt")), usersBytes) << context;
        EXPECT_EQ(fs::read_symlink(folder.file(names.link)), folder.file("target.txt")) << context;
        EXPECT_FALSE(fs::exists(folder.file("nowhere.txt"))) << context << ": the dangling link was followed";
        EXPECT_TRUE(fs::is_directory(folder.file(names.folder))) << context;
    }

    // What a window command printed on standard output and standard error.
    struct Printed {
        std::string output;
        std::string error;
    };

    // Runs one menu command with both streams diverted. Both captures must be ended on each call,
    // since GoogleTest allows only one capturer per stream at a time.
    Printed runCommand(int command)
    {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        window->handleMenu(command);
        Printed printed;
        printed.error = testing::internal::GetCapturedStderr();
        printed.output = testing::internal::GetCapturedStdout();
        return printed;
    }

    const std::string usersBytes = "the user's own bytes";
    // Initialised at construction, before SetUp changes the directory.
    std::string startFolder = fs::current_path().string();
    e2e::TemporaryDirectory folder{"glutwin-capture"};
    std::unique_ptr<CaptureWindow> window;
};

// One counter serves all kinds, so a depth image after colour image 0 is number 1, not another 0.
// The fill colour must leave no trace in the depth and stencil files.
TEST_F(Capture, CommandsRedrawAndWriteNumberedFilesWhateverTheKind)
{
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
        // None of these values occurs in the window's own picture, so a capture that read the
        // buffers without redrawing would differ from the expected file. The clears reach the
        // capture window because it was created last and is therefore current.
        glClearDepth(0.5);
        glClearStencil(99);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        std::copy(step.fill, step.fill + 3, window->fill);

        window->handleMenu(step.command);
        // Each command must redraw exactly once, hence the running count.
        EXPECT_EQ(window->draws, ++draws) << step.fileName;
        EXPECT_EQ(e2e::readFile(folder.file(step.fileName)), step.contents) << step.fileName;
    }
    EXPECT_EQ(window->counter(), 4);
    EXPECT_EQ(window->frameEnds, 0) << "a capture neither swaps nor runs the display callback's other steps";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The name comes from the counter's value before it advances. Zeros pad it to eight characters, a
// minus sign included, so -1 gives "-0000001", while nine or ten digits are kept whole. After
// INT_MAX the counter wraps to INT_MIN.
TEST_F(Capture, FrameNamesHaveAtLeastEightDigitsAndTheCounterAdvances)
{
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

// The PNG command counts as an unknown code here, because this window never offered it; a later
// test does so with offerCommand. An id of -1 would mean that the code had closed the window.
TEST_F(Capture, OtherCodesChangeNothing)
{
    for (const int code : {0, 255, GlutWindow::capturePNGCommand, 0xFF05, 0xFEFF, -1, 0x1FF01}) {
        window->handleMenu(code);
        EXPECT_EQ(window->counter(), 0) << code;
        EXPECT_EQ(window->draws, 0) << code;
        EXPECT_NE(window->id(), -1) << code;
        EXPECT_TRUE(filesIn(folder.path()).empty()) << code;
    }
}

TEST_F(Capture, CaptureCreatesItsFileNewAndLeavesEveryExistingNameAlone)
{
    using Capturer = bool (GlutWindow::*)(const std::string&);
    // Pointers to the three capture methods let one loop put each kind through the same places.
    const struct {
        const char* kind;
        Capturer capture;
        std::string contents;
    } kinds[] = {
        {"colour", &GlutWindow::captureRGB, colourFile(0, 0, 0)},
        {"depth", &GlutWindow::captureZ, depthFile},
        {"stencil", &GlutWindow::captureStencil, stencilFile},
    };
    const TakenNames taken{"old.ppm", "link.ppm", "dangling.ppm", "folder.ppm"};
    take(taken);
    const struct {
        const char* name;
        std::string path;
        // The errno expected after the call; 0 stands for success. The full device must give
        // EEXIST: its name is taken, so it must be refused before a write could fail for lack of
        // space.
        int error;
    } places[] = {
        {"a new file", "new.ppm", 0},
        {"an existing file", "old.ppm", EEXIST},
        {"a link to a file", "link.ppm", EEXIST},
        {"a link to nothing", "dangling.ppm", EEXIST},
        {"a folder", "folder.ppm", EEXIST},
        {"a file in a missing folder", "missing/new.ppm", ENOENT},
        {"a device that is always full", "/dev/full", EEXIST},
    };
    for (const auto& kind : kinds) {
        // The previous kind created new.ppm, which would otherwise count as taken. Removing it
        // when absent, as in the first round, is no error.
        fs::remove(folder.file("new.ppm"));
        for (const auto& place : places) {
            const std::string where = std::string(kind.kind) + " into " + place.name;
            // Cleared after the label is built, so that only the capture can set it. A success
            // must leave it at 0.
            errno = 0;
            EXPECT_EQ(((*window).*kind.capture)(place.path), place.error == 0) << where;
            EXPECT_EQ(errno, place.error) << where << ": " << std::strerror(errno);
        }
        EXPECT_EQ(e2e::readFile(folder.file("new.ppm")), kind.contents) << kind.kind;
        expectUntouched(taken, kind.kind);
        EXPECT_FALSE(fs::exists(folder.file("missing"))) << kind.kind;
    }
}

// With 0 to 3 and 5 taken, the first command passes four names and saves 4, leaving the counter at
// 5. The second passes 5 and saves 6, leaving 7, and the third saves 7, leaving 8.
TEST_F(Capture, CommandPassesTakenNamesSaysWhichFileItSavedAndTheCounterGoesOn)
{
    const TakenNames taken{"00000000.ppm", "00000001.ppm", "00000002.ppm", "00000003.ppm"};
    take(taken);
    folder.write("00000005.ppm", usersBytes);

    const struct {
        int command;
        const char* saved;
        const char* file;
        std::string contents;
        int counter;
    } steps[] = {
        {GlutWindow::captureColourCommand, "Saved colour image 00000004.ppm\n", "00000004.ppm", colourFile(0, 0, 0), 5},
        {GlutWindow::captureDepthCommand, "Saved depth image 00000006.ppm\n", "00000006.ppm", depthFile, 7},
        {GlutWindow::captureStencilCommand, "Saved stencil image 00000007.ppm\n", "00000007.ppm", stencilFile, 8},
    };
    for (const auto& step : steps) {
        const Printed printed = runCommand(step.command);
        EXPECT_EQ(printed.error, "") << step.file;
        EXPECT_EQ(printed.output, step.saved) << step.file;
        EXPECT_EQ(e2e::readFile(folder.file(step.file)), step.contents) << step.file;
        EXPECT_EQ(window->counter(), step.counter) << step.file;
    }
    expectUntouched(taken, "after the captures");
    EXPECT_EQ(e2e::readFile(folder.file("00000005.ppm")), usersBytes);
}

TEST_F(Capture, CommandGivesUpAfterTenThousandTakenNames)
{
    // The names tried are the 10000 up to INT_MAX, where the tries run out
    // and the counter wraps.
    window->setCounter(INT_MAX - 9999);
    for (int taken = INT_MAX - 9999;; ++taken) {
        folder.write(std::to_string(taken) + ".ppm", "");
        // The loop ends from within, since taken <= INT_MAX would hold for every int and one more
        // increment would overflow. It creates 2147473648.ppm to 2147483647.ppm, 10000 empty
        // files.
        if (taken == INT_MAX) {
            break;
        }
    }
    const Printed printed = runCommand(GlutWindow::captureColourCommand);
    EXPECT_EQ(printed.error, "Cannot write the image file 2147483647.ppm: the 10000 names up to it are all taken\n");
    EXPECT_EQ(printed.output, "");
    EXPECT_EQ(window->counter(), INT_MIN);
    // The window is not redrawn when no name is free.
    EXPECT_EQ(window->draws, 0);
}

TEST_F(Capture, CommandNamesTheFileItCouldNotWriteWithTheReasonAndTheCounterStillAdvances)
{
    // A working folder that has been removed: creating any file in it fails.
    const std::string gone = folder.file("gone");
    fs::create_directory(gone);
    ASSERT_EQ(chdir(gone.c_str()), 0);
    // Linux lets a process stay in a removed directory; creating a file there then fails with
    // ENOENT.
    fs::remove(gone);

    const Printed printed = runCommand(GlutWindow::captureColourCommand);
    EXPECT_EQ(printed.error, "Cannot write the image file 00000000.ppm: No such file or directory\n");
    EXPECT_EQ(printed.output, "");
    // Only a taken name makes the command try the next one. Any other error stops it after one
    // number, so the counter is 1.
    EXPECT_EQ(window->counter(), 1);
}

TEST_F(Capture, WriteThatFailsHalfwayGivesTheReasonAndLeavesNoFile)
{
    // A file size limit of a few bytes fails the writes as a full disk
    // would, with EFBIG in place of ENOSPC; the child process that the death
    // test runs keeps the limit to itself. The limit would cut the child's
    // standard error too, which the death test keeps in a file: the report
    // goes into a pipe while the limit holds.
    const auto captureBeyondTheLimit = [this] {
        // By default SIGXFSZ kills the process. Ignored, it leaves the write to fail with EFBIG,
        // which the command can report.
        signal(SIGXFSZ, SIG_IGN);
        int report[2];
        if (pipe(report) != 0) {
            // A status apart from the 0 and 2 used below, so that a failed setup is not taken for
            // a result.
            std::exit(3);
        }
        const int standardError = dup(STDERR_FILENO);
        dup2(report[1], STDERR_FILENO);
        rlimit limit = {};
        getrlimit(RLIMIT_FSIZE, &limit);
        // The former soft limit, whatever it was. Only the soft limit is lowered, so the process
        // may raise it again without privileges.
        const rlim_t unlimited = limit.rlim_cur;
        // The depth file needs 19 bytes, 11 of header and 8 of pixels, so it cannot be completed
        // within 5.
        limit.rlim_cur = 5;
        setrlimit(RLIMIT_FSIZE, &limit);
        window->handleMenu(GlutWindow::captureDepthCommand);
        limit.rlim_cur = unlimited;
        // Must come before the report is copied to standard error, which is a file in the child
        // and falls under the limit.
        setrlimit(RLIMIT_FSIZE, &limit);
        dup2(standardError, STDERR_FILENO);
        // Standard error has already left the pipe, so this closes its last write end. If the
        // command printed nothing, read then returns 0 instead of waiting for ever.
        close(report[1]);
        char text[256];
        const ssize_t length = read(report[0], text, sizeof text);
        if (length > 0) {
            std::fwrite(text, 1, static_cast<std::size_t>(length), stderr);
        }
        // Status 2 tells that a partial file was left behind. The expression below matches the
        // whole of standard error, so an extra line fails the test too.
        std::exit(fs::exists("00000000.ppm") ? 2 : 0);
    };
    EXPECT_EXIT(captureBeyondTheLimit(), ::testing::ExitedWithCode(0),
                "^Cannot write the image file 00000000.ppm: File too large\n$");
}

TEST_F(Capture, CloseCommandClosesAWindowThatIsNotTheLast)
{
    window->handleMenu(GlutWindow::closeCommand);
    EXPECT_EQ(window->id(), -1);
    // The teardown closes the window once more, after this count has been checked.
    EXPECT_EQ(window->closes, 1);
    EXPECT_FALSE(window->captureRGB("closed.ppm")) << "a window without a GLUT window captures nothing";
    EXPECT_TRUE(filesIn(folder.path()).empty());
}

TEST_F(Capture, EveryWindowGetsTheFourCommandsThroughItsMenuAgainWhenReopened)
{
    const int menu = window->commandMenu().menuId;
    ASSERT_NE(menu, -1);
    // GLUT_MENU_NUM_ITEMS is answered for the current menu, so the menu is selected before each
    // query.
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

    // Destroys the window, not the GLUT menu: its id can still be selected, but the menu is empty.
    window.reset();
    glutSetMenu(menu);
    EXPECT_EQ(glutGet(GLUT_MENU_NUM_ITEMS), 0) << "the window's teardown removes the items";
}

TEST_F(Capture, DetachedCommandMenuStaysDetachedWhenReopenedUntilAttachedAgain)
{
    // GLUT attaches and detaches a menu that it has.
    window->commandMenu();
    // Another window is current before each step: the menu calls must reach
    // the capture window's right button all the same.
    RecordingWindow other;
    // Each row gives the GLUT calls its own step may cause, not totals. The steps depend on their
    // order: detaching while closed makes no GLUT call, yet is remembered, so the open that
    // follows attaches nothing.
    const struct {
        const char* step;
        std::function<void()> change;
        int attachments;
        int detachments;
    } steps[] = {
        {"detach", [this] { window->detachCommandMenu(); }, 0, 1},
        {"re-open while detached",
         [this] {
             window->close();
             window->open();
         },
         0, 0},
        {"attach", [this] { window->attachCommandMenu(); }, 1, 0},
        {"re-open while attached",
         [this] {
             window->close();
             window->open();
         },
         1, 0},
        {"detach while closed",
         [this] {
             window->close();
             window->detachCommandMenu();
         },
         0, 0},
        {"open after that", [this] { window->open(); }, 0, 0},
    };
    for (const auto& row : steps) {
        menuAttachments.clear();
        menuDetachments.clear();
        glutSetWindow(other.id());
        row.change();
        // Built after the step, because re-opening can give the window a new id. Where the step
        // leaves it closed the id is -1, which does not matter as both expected counts are 0.
        const MenuCall rightButton{window->id(), GLUT_RIGHT_BUTTON};
        // With parentheses the vector holds that many copies of rightButton; a count of 0 gives an
        // empty list.
        EXPECT_EQ(menuAttachments, std::vector<MenuCall>(row.attachments, rightButton)) << row.step;
        EXPECT_EQ(menuDetachments, std::vector<MenuCall>(row.detachments, rightButton)) << row.step;
    }
}

TEST_F(Capture, PNGCaptureHoldsTheColourImageAndLeavesTakenNamesAlone)
{
    // Three different channel values, so that swapped channels would show.
    const int fill[3] = {20, 140, 255};
    std::copy(fill, fill + 3, window->fill);
    ASSERT_TRUE(window->capturePNG("new.png")) << std::strerror(errno);
    const e2e::Image saved = e2e::Image::readPng(folder.file("new.png"));
    ASSERT_EQ(saved.width(), 4);
    ASSERT_EQ(saved.height(), 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The white pixel lies at the top right.
            const e2e::Rgb expected = x == 3 && y == 0 ? e2e::Rgb{255, 255, 255} : e2e::Rgb{20, 140, 255};
            EXPECT_EQ(saved.at(x, y), expected) << x << ", " << y;
        }
    }

    folder.write("old.png", usersBytes);
    errno = 0;
    EXPECT_FALSE(window->capturePNG("old.png"));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(e2e::readFile(folder.file("old.png")), usersBytes);
}

// Numbers run on across file types: PNG takes 0, passes the taken 1 and saves 2, and the colour
// command that follows saves 3 as a PPM.
TEST_F(Capture, OfferedPNGCommandNumbersItsFilesWithTheOthersAndPassesTakenNames)
{
    window->offerCommand(GlutWindow::capturePNGCommand);
    folder.write("00000001.png", usersBytes);
    const struct {
        int command;
        const char* saved;
    } steps[] = {
        {GlutWindow::capturePNGCommand, "Saved colour image 00000000.png\n"},
        {GlutWindow::capturePNGCommand, "Saved colour image 00000002.png\n"},
        {GlutWindow::captureColourCommand, "Saved colour image 00000003.ppm\n"},
    };
    for (const auto& step : steps) {
        const Printed printed = runCommand(step.command);
        EXPECT_EQ(printed.output, step.saved);
        EXPECT_EQ(printed.error, "") << step.saved;
    }
    EXPECT_EQ(e2e::Image::readPng(folder.file("00000002.png")).width(), 4);
    EXPECT_EQ(e2e::readFile(folder.file("00000001.png")), usersBytes);
}

TEST_F(Capture, OfferedPNGCommandComesRightAfterTheStencilCaptureWhenTheMenuIsMadeOrLater)
{
    const std::vector<std::string> usual = {"Save colour image", "Save depth image", "Save stencil image",
                                            "Close window"};
    const std::vector<std::string> offered = {"Save colour image", "Save depth image", "Save stencil image",
                                              "Save PNG image", "Close window"};
    // This also gives GLUT the window's menu without the PNG entry, which the later offer to the
    // same window relies on.
    EXPECT_EQ(menuLabels[window->commandMenu().menuId], usual) << "a window that does not offer it";

    CaptureWindow early;
    early.offerCommand(GlutWindow::capturePNGCommand);
    EXPECT_EQ(menuLabels[early.commandMenu().menuId], offered) << "offered before the menu was made";

    const int menu = window->commandMenu().menuId;
    window->offerCommand(GlutWindow::capturePNGCommand);
    EXPECT_EQ(menuLabels[menu], offered) << "offered to a menu that GLUT has";
    // None of these three calls may add an item: the PNG entry is there already, the colour
    // command is in every menu, and the last code is no command.
    window->offerCommand(GlutWindow::capturePNGCommand);
    window->offerCommand(GlutWindow::captureColourCommand);
    window->offerCommand(0xFF05);
    EXPECT_EQ(menuLabels[menu], offered) << "offered again, or a command that every menu has, or none";
}

// A menu needs a callback, but this test only looks at the items and chooses none.
void noChoice(int) {}

TEST(MenuEntries, InsertedEntriesTakeTheirPlaceBeforeAndAfterGlutHasTheMenu)
{
    glutwin_test::keepRegistryOpen();
    GlutMenu menu(GLUT_MIDDLE_BUTTON);
    menu.create(noChoice);
    menu.addEntry("a", 1);
    GlutMenu* submenu = menu.addSubmenu("sub");
    submenu->addEntry("x", 2);
    // Before GLUT has the menu, an insertion only changes the order in which realise adds the
    // items, so "first" comes ahead of "a".
    menu.insertEntry(0, "first", 3);
    menu.realise();
    EXPECT_EQ(menuLabels[menu.menuId], (std::vector<std::string>{"first", "a", "sub"}));
    EXPECT_EQ(menuLabels[submenu->menuId], std::vector<std::string>{"x"});

    // Positions count from 0: "sub" stood at 2, so the new entry takes that place and "sub" moves
    // to 3. A position past the end, such as 99, appends.
    menu.insertEntry(2, "before sub", 4);
    menu.insertEntry(99, "last", 5);
    EXPECT_EQ(menuLabels[menu.menuId], (std::vector<std::string>{"first", "a", "before sub", "sub", "last"}));
    glutSetMenu(menu.menuId);
    EXPECT_EQ(glutGet(GLUT_MENU_NUM_ITEMS), 5);
    // Removing the submenu takes out the item it has moved to.
    menu.removeSubmenu(submenu);
    EXPECT_EQ(menuLabels[menu.menuId], (std::vector<std::string>{"first", "a", "before sub", "last"}));
}

TEST(CloseCommand, OnTheLastWindowEndsTheProcessWithStatus1AndNoMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Does not open the lasting window that keepRegistryOpen would, since the window made below
    // has to be the last one registered. It is created inside the death test's statement, so only
    // the child process ends.
    glutwin_test::initGlutOnce();
    EXPECT_EXIT(
        {
            GlutWindow only("Only", 4, 2, 700, 0, 50);
            only.handleMenu(GlutWindow::closeCommand);
        },
        ::testing::ExitedWithCode(1), "^$");
}

}
