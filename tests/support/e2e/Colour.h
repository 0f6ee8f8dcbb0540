#ifndef TESTS_SUPPORT_E2E_COLOUR_H
#define TESTS_SUPPORT_E2E_COLOUR_H

#include "Geometry.h"
#include "Image.h"

#include <functional>
#include <vector>

namespace e2e {

using ColourPredicate = std::function<bool(Rgb)>;

// The largest of the three channel differences: 0 for equal colours, 255 for
// black against white.
int colourDistance(Rgb a, Rgb b);

// Matches colours within `tolerance` of `target` in every channel. Software
// rasterisers differ on edge and blended pixels; callers say in a comment why
// their tolerance is what it is.
ColourPredicate near(Rgb target, int tolerance);
// Matches colours whose channel `channel` (0 r, 1 g, 2 b) exceeds both others
// by at least `margin`: "reddish" is dominant(0, 60).
ColourPredicate dominant(int channel, int margin);
ColourPredicate isNot(ColourPredicate predicate);

enum class Connectivity { Four, Eight };

// A connected set of matching pixels.
struct Blob {
    Rect bounds;
    int pixelCount = 0;
    double centroidX = 0;
    double centroidY = 0;

    Point centroid() const { return {static_cast<int>(centroidX + 0.5), static_cast<int>(centroidY + 0.5)}; }
};

std::ostream& operator<<(std::ostream& out, const Blob& blob);

// Connected blobs of pixels matching `predicate` within `region` (default:
// the whole picture), largest first (ties: top-most, then left-most); blobs
// smaller than `minimumPixels` are left out.
std::vector<Blob> findBlobs(const Image& image, const ColourPredicate& predicate,
                            Connectivity connectivity = Connectivity::Eight, int minimumPixels = 1);
std::vector<Blob> findBlobs(const Image& image, const ColourPredicate& predicate, const Rect& region,
                            Connectivity connectivity = Connectivity::Eight, int minimumPixels = 1);

// Matching pixels in `region` (clipped to the picture) or in the whole picture.
int countPixels(const Image& image, const ColourPredicate& predicate, const Rect& region);
int countPixels(const Image& image, const ColourPredicate& predicate);

// The most frequent colour in `region`: the background, usually.
Rgb dominantColour(const Image& image, const Rect& region);

} // namespace e2e

#endif
