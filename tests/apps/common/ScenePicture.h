#ifndef TESTS_APPS_COMMON_SCENEPICTURE_H
#define TESTS_APPS_COMMON_SCENEPICTURE_H

#include <e2e/e2e.h>

#include <vector>

// What the pictures of the dragger programs are made of, and measures of
// them. Every scene here is lit by one directional light shining along the
// view, on a background cleared to black; faces turned away from the light
// come out darker, so the colour tests below ask for the hue and leave the
// brightness wide.

// Anything but the black background (8 leaves room for nothing else).
bool isLit(e2e::Rgb colour);
// Light grey to white, without hue: a resting dragger's own geometry (grey,
// half emissive) and the white bars.
bool isPale(e2e::Rgb colour);
// Red and green alike and well above blue: the text, the active bars and
// an active dragger's own geometry.
bool isYellow(e2e::Rgb colour);
// The box's emissive magenta, which lighting does not change.
bool isMagenta(e2e::Rgb colour);

// The matching pixels of a picture taken as one set.
struct PixelSpread {
    int count = 0;
    e2e::Rect bounds;
    double centreX = 0;
    double centreY = 0;
};
PixelSpread spreadOf(const e2e::Image& image, const e2e::ColourPredicate& predicate, const e2e::Rect& region);

// A pixel of `blob` that matches `predicate`, the nearest to the blob's
// centroid: a point surely on the object, where the centroid of a thin
// arrow may fall between its pixels.
e2e::Point pointOn(const e2e::Image& image, const e2e::ColourPredicate& predicate, const e2e::Blob& blob);

// Lines of text, top first: runs of rows holding matching pixels, split at
// rows that hold none, each with the horizontal extent of its pixels.
std::vector<e2e::Rect> textLines(const e2e::Image& image, const e2e::ColourPredicate& predicate);

e2e::Rect grown(const e2e::Rect& rect, int margin);

#endif
