#ifndef TESTS_APPS_MANIP_PICKER_PICKERPICTURE_H
#define TESTS_APPS_MANIP_PICKER_PICKERPICTURE_H

#include <e2e/e2e.h>

#include <optional>
#include <string>

// Reading the picker's window from its picture: where its three objects are,
// where its manipulators have drawn, and which pixels are red. Plain
// functions of images; any thread.
namespace picker {

// The scene is drawn on black; every lit surface is brighter than this, the
// cube's unlit side (about 10) is not.
e2e::ColourPredicate lit();
// The drag colour (1.0, 0.2, 0.2) shaded: red above both other channels by a
// wide margin, which neither the grey objects, the white or yellow dragger
// parts nor the magenta motion feedback reach.
e2e::ColourPredicate reddish();

// One of the three objects as the picture shows it: the bounds of its lit
// pixels, their number, and a point to click that lies well inside its
// surface (not on an edge, where a pick ray may pass the geometry).
struct Shown {
    e2e::Rect bounds;
    int litPixels = 0;
    e2e::Point target;
};

// The cube stands left, the sphere in the middle, the lamp right: each lit
// blob belongs to the object of the third of the window that holds its
// centre.
struct Layout {
    Shown cube;
    Shown sphere;
    Shown lamp;
};

// Null when one of the three has no lit blob or no point to click.
std::optional<Layout> locateObjects(const e2e::Image& image);

// `bounds` grown on every side by `fraction` of its larger side.
e2e::Rect around(const e2e::Rect& bounds, double fraction);

// Pixels in `region` whose colour differs between the two pictures by more
// than a tenth of full scale: a newly drawn line against the black
// background differs by far more, and two frames of the same scene are equal
// but for the odd edge pixel.
int changedPixels(const e2e::Image& before, const e2e::Image& after, const e2e::Rect& region);
// The same outside `region`: what changed anywhere else in the window.
int changedPixelsOutside(const e2e::Image& before, const e2e::Image& after, const e2e::Rect& region);

// A point on the background, clear of anything lit by a margin, searched
// from the top middle of the picture down: a click there picks nothing.
std::optional<e2e::Point> emptyPoint(const e2e::Image& image);

} // namespace picker

#endif
