#ifndef APPS_SCENE_VIEWER_WHOLEWRITE_H
#define APPS_SCENE_VIEWER_WHOLEWRITE_H

#include <string>

// Writes all of `text` to the open descriptor, through short writes and
// interrupted ones; false when a write fails (a terminal or a pipe that has
// gone away), with what was written before it left written. Needs no
// memory of its own, so that it serves on the way out of a shortage too.
bool writeWhole(int descriptor, const std::string& text);

#endif
