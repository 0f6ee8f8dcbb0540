#ifndef APPS_SCENE_VIEWER_VIEWOPTIONS_H
#define APPS_SCENE_VIEWER_VIEWOPTIONS_H

#include <glutwin/ExaminerScene.h>

#include <string>

// The most that --azimuth and --elevation take, in degrees either way: a
// full turn round the up axis, and a tilt up to it or down to its opposite.
constexpr float mostAzimuth = 360.0f;
constexpr float mostElevation = 90.0f;

// How the window and the pictures alike look at the scene first
// (--up, --azimuth, --elevation, --viewpoint, --fit) and what they show with
// it (--grid, --axes).
struct ViewOptions {
    // Its Viewpoint index is chosen from `viewpoint` once the scene is read.
    ExaminerScene::FirstView first;
    // The Viewpoint's description or number (counted from 1) as typed;
    // empty for the first.
    std::string viewpoint;
    bool grid = false;
    bool axes = false;
};

// What the line says of a first view that shows none of the scene, as the
// rest of a line that names the file; `remedy` is what shows it all (the
// window's key, or an option for pictures).
std::string emptyViewProblem(const std::string& remedy);

#endif
