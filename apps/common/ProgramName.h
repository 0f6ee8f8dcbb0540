#ifndef APPS_COMMON_PROGRAMNAME_H
#define APPS_COMMON_PROGRAMNAME_H

#include <string>

// The name a program was started under, as its usage and error lines show
// it: the last part of argv[0], so "glutwin-scene_viewer" when installed and
// "scene_viewer" in the build tree, whatever folder it was started from.
std::string programName(const char* argv0);

#endif
