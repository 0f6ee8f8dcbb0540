#ifndef APPS_SCENE_VIEWER_COMMANDLINE_H
#define APPS_SCENE_VIEWER_COMMANDLINE_H

#include "PictureRequest.h"
#include "ViewOptions.h"

#include <string>
#include <vector>

// What the command line asks scene_viewer to do.
struct CommandLine {
    enum class Action { show, help, usageError };
    Action action = Action::show;
    // The scene file as typed; empty for the shipped scene.
    std::string sceneFile;
    // --info: print the scene's summary line and end, without a window.
    bool info = false;
    // --watch: show the file again whenever it or a file it includes changes.
    bool watch = false;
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
