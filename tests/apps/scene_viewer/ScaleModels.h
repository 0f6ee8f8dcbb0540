#ifndef TESTS_APPS_SCENE_VIEWER_SCALEMODELS_H
#define TESTS_APPS_SCENE_VIEWER_SCALEMODELS_H

#include <string>

// Inventor scene files of models far from a unit in size, made here, the
// same on every run: assemblies of boxes and cylinders in one bright colour,
// without a camera or a light of their own. Each lies mostly in the plane
// z = 0, facing the camera that the viewer puts in front of it, and its
// leftmost and rightmost parts are thin boxes in that plane, so that the
// width it shows changes with the distance to the focal point alone.
// Functions, not constants: the tests' tables are built before main.

// A robot arm in millimetres on its base at the origin, with its control
// cabinet beside it: 3,050 units across (x from -850 to 2,200), 900 high.
std::string robotArmScene();
constexpr double robotArmWidth = 3050.0;

// A small part of a watch, a plate with pins, a thousandth of a unit across,
// two hundredths away from the origin.
std::string watchPartScene();
constexpr double watchPartWidth = 0.001;

// A plant in millimetres, two kilometres of buildings and a chimney in a
// row, 2,000,000 units across and millions away from the origin.
std::string plantScene();
constexpr double plantWidth = 2e6;

#endif
