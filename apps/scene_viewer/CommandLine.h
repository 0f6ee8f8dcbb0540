#ifndef APPS_SCENE_VIEWER_COMMANDLINE_H
#define APPS_SCENE_VIEWER_COMMANDLINE_H

#include "BackgroundColour.h"
#include "PictureRequest.h"
#include "ViewOptions.h"

#include <optional>
#include <string>
#include <vector>

// The samples a pixel of a window antialiased without a number from
// --antialias, and of one that starts without antialiasing, which the menu
// can turn on; the most that the display's visuals offer, if fewer.
constexpr int samplesOfAnAntialiasedWindow = 4;
// The samples a pixel of a window that --antialias does not change; 0 for
// none.
constexpr int defaultWindowSamples = 0;

// What the command line asks scene_viewer to do.
struct CommandLine {
    enum class Action { show, help, usageError };
    Action action = Action::show;
    // The scene files as typed, in their order; none for the shipped scene.
    std::vector<std::string> sceneFiles;
    // --info: print each file's summary line and end, without a window.
    bool info = false;
    // --watch: show a file again whenever it or a file it includes changes.
    bool watch = false;
    // --background, for the window and the pictures alike; without it the
    // default colour, or the scene's own VRML Background.
    std::optional<BackgroundColour> background;
    // --antialias for the window (picture.samples has it for pictures).
    int windowSamples = defaultWindowSamples;
    // What was wrong, for a usage error.
    std::string mistake;
    // Pictures to write instead of showing the window, when its output is
    // not empty; its size is the window's default unless --size gives one.
    PictureRequest picture;
    // The first view and what shows with the scene, in the window and in
    // pictures.
    ViewOptions view;
};

// Reads the arguments after the program's name, before GLUT sees them:
// GLUT's own options (-display NAME, -geometry SPEC, -iconic, -direct,
// -indirect, -gldebug, -sync) are passed over, as GLUT takes them itself.
// "--" ends the options, so that a file named "-x" can be given.
CommandLine readCommandLine(const std::vector<std::string>& arguments);

// What --help prints: what the program shows, its mouse, keys and menu, and
// its exit statuses; `programName` as programName() gives it.
std::string usageText(const std::string& programName);

#endif
