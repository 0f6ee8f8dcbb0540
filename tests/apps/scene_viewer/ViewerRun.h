#ifndef TESTS_APPS_SCENE_VIEWER_VIEWERRUN_H
#define TESTS_APPS_SCENE_VIEWER_VIEWERRUN_H

#include "FrameWatch.h"

#include <e2e/e2e.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

// The colour behind the scene in the viewer's window and pictures unless the
// file or --background says otherwise: a dark grey (#2e2e2e).
constexpr e2e::Rgb viewerBackground{46, 46, 46};

// How a run of the viewer (or of a program that runs it) that should end by
// itself ended; the test fails when it has not within a minute.
struct ViewerEnd {
    int status = -1;
    std::string standardOutput;
    std::string standardError;
};
ViewerEnd runToItsEnd(const std::string& executable, const e2e::ProgramOptions& options);
// The viewer in `folder` with no DISPLAY at all (--info and --output need
// none), and whatever else `environment` sets.
ViewerEnd runViewerWithoutDisplay(const e2e::TemporaryDirectory& folder, const std::vector<std::string>& arguments,
                                  const std::map<std::string, std::string>& environment = {});

// A test scene of this folder.
std::string viewerTestScene(const std::string& name);
// The viewer's title for the scene file `path`: its base name.
std::string viewerTitle(const std::string& path);
// The working folder's file `path`, with the folders it lies in made.
std::string fileInFolders(e2e::TemporaryDirectory& directory, const std::string& path);
// The viewer's working child, once it holds `path` open (it reads it), or
// -1 when it does not within 30 s.
pid_t workingChildReading(e2e::Program& viewer, const std::string& path);

// scene_viewer on an X server of its own, in a fresh working folder, with
// its window found by `title`, input aimed at it and a count of its frames.
// The constructor returns once the first frame is out and the picture has
// stopped changing (firstPicture), and throws, saying how the program ended
// and what it wrote, when its window does not appear. Members are destroyed
// in reverse order, so the program stops before its display goes. Owned by
// one test; one thread.
class ViewerRun {
public:
    // `arguments` follow the program's name; `prepare` may put files into
    // the working folder first; `standardOutputDevice` takes the place of
    // the captured standard output when given (see e2e::ProgramOptions).
    ViewerRun(const std::vector<std::string>& arguments, const std::string& title,
              const std::function<void(e2e::TemporaryDirectory&)>& prepare = {},
              const std::string& standardOutputDevice = "");

    // The picture once it has stopped changing; throws (saving it) when it
    // keeps changing.
    e2e::Image still(const std::string& name);
    // Drags in paced steps with `button` and `modifier` (an xdotool key name)
    // held. Held still before the release, the examiner lets go of the
    // model; released while moving, it keeps the model spinning.
    void drag(e2e::Point from, e2e::Point to, int button = e2e::leftButton, const std::string& modifier = "",
              bool releaseWhileMoving = false);
    // Chooses entry `index` (0 for the first) of the window's menu, opened
    // with a right click at `at`.
    void chooseMenuEntry(e2e::Point at, int index);
    // Chooses entry `subindex` of the submenu that entry `index` of the
    // window's menu opens.
    void chooseSubmenuEntry(e2e::Point at, int index, int subindex);
    // Escape (or "q") over the window.
    void quit(const std::string& key = "Escape");
    // quit, then expectCleanEnd.
    void quitCleanly(const std::string& key = "Escape", const std::string& said = "");
    // Checks that the program ends, after `how`, with status 0 and has
    // written `said` on standard error, and nothing else.
    void expectCleanEnd(const std::string& how, const std::string& said = "");

    e2e::VirtualDisplay display;
    e2e::TemporaryDirectory directory;
    FrameWatch frames;
    e2e::Program program;
    e2e::Window window;
    e2e::Input input;
    e2e::Image firstPicture;
};

// The viewer's menu entries: the window's own, with "Save PNG image" after
// the stencil capture, then the examiner's; Antialiasing is there only for a
// window with samples, the Viewpoints submenu only for a file with several
// Viewpoints. The Up axis submenu lists +X, -X, +Y, -Y, +Z and -Z.
enum ViewerMenuEntry {
    savePngEntry = 3,
    closeWindowEntry,
    viewAllEntry,
    homeEntry,
    setHomeEntry,
    seekEntry,
    cameraTypeEntry,
    drawStyleEntry,
    headlightEntry,
    antialiasEntry,
    upAxisEntry,
    gridEntry,
    axesEntry,
    viewpointsEntry
};

// The entries of the Draw style submenu.
enum DrawStyleMenuEntry {
    asIsStyleEntry,
    hiddenLineStyleEntry,
    overlayStyleEntry,
    wireframeStyleEntry,
    pointsStyleEntry,
    boundingBoxStyleEntry,
    movingAsStillEntry,
    movingBoundingBoxEntry
};

#endif
