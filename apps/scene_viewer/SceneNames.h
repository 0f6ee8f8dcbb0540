#ifndef APPS_SCENE_VIEWER_SCENENAMES_H
#define APPS_SCENE_VIEWER_SCENENAMES_H

#include <cstddef>
#include <string>
#include <vector>

// How long a name that stands for several files may grow before the files
// after the first are only counted: a window title that long still shows
// whole in a task bar, and a line about them stays readable.
constexpr std::size_t longestNamesTogether = 60;

// The one name for the scene of the files `names` shown together, for the
// window's title and for the lines about the whole scene: a file's own name
// for one file; for several, their names joined by ", " ("a.stl, b.obj,
// c.wrl") when that is at most longestNamesTogether bytes long, else the
// first and a count of the others ("a.stl + 2 more").
std::string namesTogether(const std::vector<std::string>& names);

#endif
