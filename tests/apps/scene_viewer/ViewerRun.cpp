/*
 * Starts the viewer, steers it with xdotool and waits for what it does. A ViewerRun brings up
 * display, folder, frame count, program, window and input in that order, then waits for a first
 * frame and a still picture before a test may act. Gestures and menu choices go through its input,
 * and a test ends the run with a key and a check of the exit. The runs without a window take
 * another path: runToItsEnd waits for the program and hands back its status and output.
 */
#include "ViewerRun.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace {

// Called while `program` is being initialised, so `prepare` has put its files in place before the
// viewer starts and looks for them.
e2e::ProgramOptions viewerOptions(const e2e::VirtualDisplay& display, e2e::TemporaryDirectory& directory,
                                  const std::vector<std::string>& arguments,
                                  const std::function<void(e2e::TemporaryDirectory&)>& prepare,
                                  const std::string& standardOutputDevice)
{
    if (prepare) {
        prepare(directory);
    }
    e2e::ProgramOptions options;
    options.arguments = arguments;
    options.display = display.name();
    options.workingDirectory = directory.path();
    options.standardOutputDevice = standardOutputDevice;
    return options;
}

// A missing window mostly says little by itself. The program gets a second to finish, so that how
// it ended and its standard error can go into the message.
e2e::Window findWindow(const e2e::VirtualDisplay& display, e2e::Program& program, const std::string& title)
{
    try {
        return e2e::Window::find(display, title);
    } catch (const std::runtime_error& error) {
        program.waitForExit(e2e::Milliseconds(1000));
        throw std::runtime_error(std::string(error.what()) + "; scene_viewer: " + program.describeEnd()
                                 + ", standard error:\n" + program.standardError());
    }
}

// One entry of a freeglut menu is about 26 pixels high; the middle of an
// entry is safe from the rows between entries.
// freeglut's menus, measured: entries 25 pixels high inside a border of 2;
// a count of 26 a row falls past the fifteenth entry's middle.
constexpr int menuEntryHeight = 25;
constexpr int menuBorder = 2;
constexpr const char* menuTitle = "freeglut menu";

// Counts from the window's top edge: entry 0 has its middle at 2 + 12 = 14, entry 3 at 14 + 75 =
// 89.
int entryMiddle(int index)
{
    return menuBorder + menuEntryHeight / 2 + index * menuEntryHeight;
}

// Every menu window is titled alike: the submenu is the visible one that is
// not `menu`.
unsigned long otherVisibleMenu(const e2e::VirtualDisplay& display, const e2e::Window& menu)
{
    const e2e::CommandResult found = e2e::runCommand(
        {"xdotool", "search", "--onlyvisible", "--name", std::string("^") + menuTitle + "$"}, display.name());
    std::istringstream ids(found.standardOutput);
    // xdotool prints one window id a line. When it finds none the loop body does not run, and the
    // result is 0, which callers take as no submenu yet.
    for (unsigned long id = 0; ids >> id;) {
        if (id != menu.id()) {
            return id;
        }
    }
    return 0;
}

} // namespace

std::string viewerTestScene(const std::string& name)
{
    return std::string(SCENE_VIEWER_TEST_DATA_DIR) + "/" + name;
}

std::string viewerTitle(const std::string& path)
{
    return std::filesystem::path(path).filename().string();
}

pid_t workingChildReading(e2e::Program& viewer, const std::string& path)
{
    pid_t working = -1;
    const bool reading = e2e::waitUntil(
        [&] {
            working = e2e::workingProcess(viewer.pid());
            // As long as the viewer's own process is the working one, no child has taken over.
            // Both conditions are asked in one poll, so the id returned is the one seen holding
            // the file.
            return working != viewer.pid() && e2e::holdsOpen(working, path);
        },
        e2e::Milliseconds(30000), e2e::Milliseconds(5));
    // After a timeout `working` may still hold the id of a process that never had the file open,
    // so it is not returned.
    return reading ? working : -1;
}

std::string fileInFolders(e2e::TemporaryDirectory& directory, const std::string& path)
{
    const std::string file = directory.file(path);
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    return file;
}

// The members are built in the order the class declares them, not the order of this list. `frames`
// comes before `program`, so counting is set up before the viewer can draw, and `window` comes
// after it, since there is nothing to find until it runs.
ViewerRun::ViewerRun(const std::vector<std::string>& arguments, const std::string& title,
                     const std::function<void(e2e::TemporaryDirectory&)>& prepare,
                     const std::string& standardOutputDevice)
    : frames(display.name())
    , program(SCENE_VIEWER_PROGRAM, viewerOptions(display, directory, arguments, prepare, standardOutputDevice))
    , window(findWindow(display, program, title))
    , input(window)
{
    // A deep scene takes seconds to fit the camera to; until the first frame
    // the window shows an unchanging nothing.
    if (!e2e::waitUntil([&] { return frames.frames() > 0; }, e2e::Milliseconds(60000))) {
        throw std::runtime_error("scene_viewer drew no frame");
    }
    // Taken only after a frame has been drawn: an empty window is still too, and would pass for
    // the first picture.
    firstPicture = still("first");
}

e2e::Image ViewerRun::still(const std::string& name)
{
    e2e::PictureWait wait = e2e::waitForStill(window);
    if (!wait) {
        throw std::runtime_error("the picture kept changing; " + e2e::saveArtifact(wait.image, name));
    }
    return wait.image;
}

// Collects the whole drag into one xdotool command, so that the pauses between moves are xdotool's
// own and no process start falls between them. The modifier goes down before the button and comes
// up after it, so it is held for the entire drag.
void ViewerRun::drag(e2e::Point from, e2e::Point to, int button, const std::string& modifier, bool releaseWhileMoving)
{
    constexpr int steps = 12;
    std::vector<std::string> command;
    auto move = [&](e2e::Point p) {
        const e2e::Point root = input.toRoot(p);
        command.insert(command.end(), {"mousemove", std::to_string(root.x), std::to_string(root.y), "sleep", "0.02"});
    };
    move(from);
    if (!modifier.empty()) {
        command.insert(command.end(), {"keydown", modifier});
    }
    command.insert(command.end(), {"mousedown", std::to_string(button)});
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing makes the last step land exactly on `to`. A drag of 30
        // pixels goes 2, 5, 7 and so on up to 30.
        move({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
    }
    if (!releaseWhileMoving) {
        command.insert(command.end(), {"sleep", "0.5"});
    }
    command.insert(command.end(), {"mouseup", std::to_string(button)});
    if (!modifier.empty()) {
        command.insert(command.end(), {"keyup", modifier});
    }
    input.xdotool(command);
}

void ViewerRun::chooseMenuEntry(e2e::Point at, int index)
{
    input.click(at, e2e::rightButton);
    const e2e::Window menu = e2e::Window::find(display, menuTitle);
    // The click is aimed at the menu's own window, so its coordinates count from the menu's corner
    // and not from the viewer's.
    e2e::Input(menu).click({40, entryMiddle(index)});
}

void ViewerRun::chooseSubmenuEntry(e2e::Point at, int index, int subindex)
{
    input.click(at, e2e::rightButton);
    const e2e::Window menu = e2e::Window::find(display, menuTitle);
    e2e::Input menuInput(menu);
    unsigned long submenu = 0;
    // freeglut opens a submenu when the pointer moves onto its entry.
    const bool opened = e2e::waitUntil(
        [&] {
            // Two different places in the entry, so that each try really moves the pointer; a move
            // to where it already is would cause no motion event.
            menuInput.moveTo({30, entryMiddle(index)});
            menuInput.moveTo({40, entryMiddle(index)});
            return (submenu = otherVisibleMenu(display, menu)) != 0;
        },
        e2e::Milliseconds(5000), e2e::Milliseconds(100));
    if (!opened) {
        throw std::runtime_error("menu entry " + std::to_string(index) + " opened no submenu");
    }
    // A submenu of short labels is narrower than 80 pixels.
    const e2e::Window submenuWindow(display.name(), submenu);
    // Half the width keeps the click inside a narrow submenu: 30 for one 60 pixels wide, 40 for
    // one of 80 or more.
    e2e::Input(submenuWindow).click({std::min(40, submenuWindow.geometry().width / 2), entryMiddle(subindex)});
}

void ViewerRun::quit(const std::string& key)
{
    // freeglut gives a key to the window under the pointer, so the pointer goes to the middle
    // first.
    input.moveTo({window.geometry().width / 2, window.geometry().height / 2});
    input.key(key);
}

void ViewerRun::quitCleanly(const std::string& key, const std::string& said)
{
    quit(key);
    expectCleanEnd(key, said);
}

void ViewerRun::expectCleanEnd(const std::string& how, const std::string& said)
{
    // ASSERT_TRUE leaves this function when the program is still running, so no exit status is
    // asked of it. It does not stop the calling test.
    ASSERT_TRUE(program.waitForExit(e2e::Milliseconds(10000))) << "still running after " << how;
    EXPECT_TRUE(program.exited()) << how << ": " << program.describeEnd();
    EXPECT_EQ(program.exitStatus(), 0) << how << ": " << program.describeEnd();
    EXPECT_EQ(program.standardError(), said) << how;
}

ViewerEnd runToItsEnd(const std::string& executable, const e2e::ProgramOptions& options)
{
    e2e::Program viewer(executable, options);
    if (!viewer.waitForExit(e2e::Milliseconds(60000))) {
        ADD_FAILURE() << "scene_viewer did not end";
        return {};
    }
    // A status of -1 stands for an end by a signal, as well as for the run above that did not end.
    return {viewer.exited() ? viewer.exitStatus() : -1, viewer.standardOutput(), viewer.standardError()};
}

ViewerEnd runViewerWithoutDisplay(const e2e::TemporaryDirectory& folder, const std::vector<std::string>& arguments,
                                  const std::map<std::string, std::string>& environment)
{
    e2e::ProgramOptions options = e2e::optionsIn(folder, arguments);
    // Removed rather than set to an empty text, so that the viewer finds no such variable, even
    // when the test itself runs under a display.
    options.unsetEnvironment = {"DISPLAY"};
    options.environment = environment;
    return runToItsEnd(SCENE_VIEWER_PROGRAM, options);
}
