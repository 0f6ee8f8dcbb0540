#ifndef TESTS_APPS_SCENE_VIEWER_VIEWMODELS_H
#define TESTS_APPS_SCENE_VIEWER_VIEWMODELS_H

#include <string>

// Inventor scene files for the options that place the first view, made
// here, the same on every run, without a camera or a light of their own.

// A part in millimetres as CAD exports write it, standing on z: a blue base
// 120 along x, 80 along y and 20 high, a red column 30 by 30 and 180 high
// on its middle (200 in all, from z = 0), and a green marker 10 wide on the
// middle of the base's +x side, sticking out past it.
std::string zUpPartScene();

// A white box of the given sides centred at the origin, unlit, so that its
// picture is its outline.
std::string plainBoxScene(double width, double height, double depth);

#endif
