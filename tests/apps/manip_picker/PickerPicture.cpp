/*
 * Finds objects in a picture by grouping lit blobs into the left, middle and right thirds, and
 * compares pictures by counting pixels whose colour changed. Each object gets the joint box of its
 * blobs, but its click point comes from the largest blob alone. The same lit test also serves the
 * search for an empty background point, which demands a dark square instead of a lit one.
 */
#include "PickerPicture.h"

#include <algorithm>
#include <array>
#include <limits>

namespace picker {

namespace {

// Full scale is 255; see changedPixels.
constexpr int changeTolerance = 25;
// Lit neighbours a click target needs on every side, and the clear margin
// around an empty point.
constexpr int targetDepth = 2;
constexpr int emptyMargin = 12;

e2e::Rect unite(const e2e::Rect& a, const e2e::Rect& b)
{
    // An empty first box counts as nothing yet, so a union can start from a default box without
    // drawing in the origin.
    if (a.width == 0 || a.height == 0) {
        return b;
    }
    const int x0 = std::min(a.x, b.x);
    const int y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width);
    const int y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// True if the whole 5 by 5 square around the point lies in the image and all 25 pixels match.
bool deepInside(const e2e::Image& image, const e2e::ColourPredicate& predicate, int x, int y)
{
    const e2e::Rect square{x - targetDepth, y - targetDepth, 2 * targetDepth + 1, 2 * targetDepth + 1};
    return square.x >= 0 && square.y >= 0 && square.x + square.width <= image.width()
        && square.y + square.height <= image.height()
        && e2e::countPixels(image, predicate, square) == square.width * square.height;
}

std::optional<e2e::Point> innerPointNear(const e2e::Image& image, const e2e::Rect& bounds, e2e::Point centre)
{
    const auto isLit = lit();
    std::optional<e2e::Point> best;
    long bestDistance = std::numeric_limits<long>::max();
    for (int y = bounds.y; y < bounds.y + bounds.height; ++y) {
        for (int x = bounds.x; x < bounds.x + bounds.width; ++x) {
            const long dx = x - centre.x;
            const long dy = y - centre.y;
            // The distance is tested first, which spares the 25-pixel count for points that could
            // not win. Squared distances order points as real ones do. A shape with no lit 5 by 5
            // square yields no point.
            if (dx * dx + dy * dy < bestDistance && deepInside(image, isLit, x, y)) {
                bestDistance = dx * dx + dy * dy;
                best = e2e::Point{x, y};
            }
        }
    }
    return best;
}

} // namespace

e2e::ColourPredicate lit()
{
    return e2e::isNot(e2e::near({0, 0, 0}, 24));
}

e2e::ColourPredicate reddish()
{
    return e2e::dominant(0, 60);
}

std::optional<Layout> locateObjects(const e2e::Image& image)
{
    std::array<Shown, 3> shown{};
    std::array<e2e::Blob, 3> largest{};
    for (const e2e::Blob& blob : e2e::findBlobs(image, lit(), e2e::Connectivity::Eight, 8)) {
        // In a picture 600 wide, a centroid at 250 gives 1.25 and so index 1, the middle. The
        // clamp keeps the array index within 0 to 2.
        const int third = std::clamp(static_cast<int>(blob.centroidX * 3 / image.width()), 0, 2);
        shown[third].bounds = unite(shown[third].bounds, blob.bounds);
        shown[third].litPixels += blob.pixelCount;
        // Small fragments add to the bounds and the pixel count but must not attract the click.
        if (blob.pixelCount > largest[third].pixelCount) {
            largest[third] = blob;
        }
    }
    for (int third = 0; third < 3; ++third) {
        if (largest[third].pixelCount == 0) {
            return std::nullopt;
        }
        const auto target = innerPointNear(image, largest[third].bounds, largest[third].centroid());
        if (!target) {
            return std::nullopt;
        }
        shown[third].target = *target;
    }
    return Layout{shown[0], shown[1], shown[2]};
}

e2e::Rect around(const e2e::Rect& bounds, double fraction)
{
    // The half rounds to the nearest pixel: a 40 by 20 box with fraction 0.3 grows by 12 on every
    // side, to 64 by 44.
    const int grow = static_cast<int>(fraction * std::max(bounds.width, bounds.height) + 0.5);
    return {bounds.x - grow, bounds.y - grow, bounds.width + 2 * grow, bounds.height + 2 * grow};
}

// The region is clipped to the later picture, and the earlier one is read at the same places, so
// it must be at least as large.
int changedPixels(const e2e::Image& before, const e2e::Image& after, const e2e::Rect& region)
{
    int count = 0;
    for (int y = std::max(0, region.y); y < std::min(after.height(), region.y + region.height); ++y) {
        for (int x = std::max(0, region.x); x < std::min(after.width(), region.x + region.width); ++x) {
            count += e2e::colourDistance(before.at(x, y), after.at(x, y)) > changeTolerance;
        }
    }
    return count;
}

int changedPixelsOutside(const e2e::Image& before, const e2e::Image& after, const e2e::Rect& region)
{
    // The region's count is clipped to the picture, so it is a part of the total and the
    // difference cannot be negative.
    return changedPixels(before, after, after.bounds()) - changedPixels(before, after, region);
}

std::optional<e2e::Point> emptyPoint(const e2e::Image& image)
{
    const auto isLit = lit();
    const int middle = image.width() / 2;
    for (int y = emptyMargin; y < image.height() - emptyMargin; ++y) {
        // The limits on y and offset keep the whole 25 by 25 square inside the picture. At width
        // 640, x runs from 13 to 627.
        for (int offset = 0; offset < middle - emptyMargin; ++offset) {
            // Each row is searched from the middle outwards, right before left.
            for (const int x : {middle + offset, middle - offset}) {
                const e2e::Rect square{x - emptyMargin, y - emptyMargin, 2 * emptyMargin + 1, 2 * emptyMargin + 1};
                if (e2e::countPixels(image, isLit, square) == 0) {
                    return e2e::Point{x, y};
                }
            }
        }
    }
    return std::nullopt;
}

} // namespace picker
