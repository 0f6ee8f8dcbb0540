/*
 * Finds and counts pixels by colour in a picture. The predicates built here decide which colours
 * match, and the searches apply them to each pixel of a region after cutting that region down to
 * the picture. The blob search first records every match in a grid, then floods outwards from each
 * match not yet taken, and finally sorts what it found. No call leaves state behind for the next.
 */
#include "Colour.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

namespace e2e {

namespace {

// On a picture 100 wide, a region with x -5 and width 20 becomes x 0 and width 15. A region wholly
// outside gets a width or height of 0 instead of a negative one, so the callers' loops don't run
// and no pixel outside the picture is read.
Rect clip(const Rect& region, const Image& image)
{
    const int x0 = std::max(0, region.x);
    const int y0 = std::max(0, region.y);
    const int x1 = std::min(image.width(), region.x + region.width);
    const int y1 = std::min(image.height(), region.y + region.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Any index other than 0 or 1 reads blue.
std::uint8_t channel(Rgb colour, int index)
{
    return index == 0 ? colour.r : index == 1 ? colour.g : colour.b;
}

} // namespace

int colourDistance(Rgb a, Rgb b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Both values are captured by copy, so the predicate can outlive this call.
ColourPredicate near(Rgb target, int tolerance)
{
    return [target, tolerance](Rgb colour) { return colourDistance(colour, target) <= tolerance; };
}

ColourPredicate dominant(int index, int margin)
{
    return [index, margin](Rgb colour) {
        // The remainder wraps round to the other two channels: for index 2 they are 0 and 1. With
        // index 0 and margin 60, {200, 120, 150} fails, since red leads green by 80 but blue by
        // only 50.
        const int own = channel(colour, index);
        return own - channel(colour, (index + 1) % 3) >= margin && own - channel(colour, (index + 2) % 3) >= margin;
    };
}

ColourPredicate isNot(ColourPredicate predicate)
{
    return [predicate = std::move(predicate)](Rgb colour) { return !predicate(colour); };
}

std::ostream& operator<<(std::ostream& out, const Blob& blob)
{
    return out << "blob of " << blob.pixelCount << " pixels in " << blob.bounds << " centred at (" << blob.centroidX
               << ", " << blob.centroidY << ")";
}

std::vector<Blob> findBlobs(const Image& image, const ColourPredicate& predicate, Connectivity connectivity,
                            int minimumPixels)
{
    return findBlobs(image, predicate, image.bounds(), connectivity, minimumPixels);
}

std::vector<Blob> findBlobs(const Image& image, const ColourPredicate& predicate, const Rect& region,
                            Connectivity connectivity, int minimumPixels)
{
    // From here on, coordinates count from the corner of this area; its origin is added back when
    // a blob is stored.
    const Rect area = clip(region, image);
    // 0: not matching, 1: matching and not yet in a blob, 2: taken.
    std::vector<std::uint8_t> state(static_cast<std::size_t>(area.width) * area.height);
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x)
            state[static_cast<std::size_t>(y) * area.width + x] = predicate(image.at(area.x + x, area.y + y)) ? 1 : 0;
    }

    static const Point fourNeighbours[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    static const Point eightNeighbours[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    const Point* neighbours = connectivity == Connectivity::Four ? fourNeighbours : eightNeighbours;
    const int neighbourCount = connectivity == Connectivity::Four ? 4 : 8;

    // An explicit stack replaces recursion, so a large blob can't exhaust the call stack. It is
    // empty again whenever a flood ends, and so can be shared by all of them.
    std::vector<Blob> blobs;
    std::vector<Point> stack;
    for (int y = 0; y < area.height; ++y) {
        for (int x = 0; x < area.width; ++x) {
            if (state[static_cast<std::size_t>(y) * area.width + x] != 1)
                continue;
            int minX = x, maxX = x, minY = y, maxY = y, count = 0;
            double sumX = 0, sumY = 0;
            // A pixel is marked when it is pushed, not when it is popped; otherwise several
            // neighbours could push it and it would be counted more than once.
            state[static_cast<std::size_t>(y) * area.width + x] = 2;
            stack.push_back({x, y});
            while (!stack.empty()) {
                const Point p = stack.back();
                stack.pop_back();
                ++count;
                sumX += p.x;
                sumY += p.y;
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
                for (int n = 0; n < neighbourCount; ++n) {
                    const Point q{p.x + neighbours[n].x, p.y + neighbours[n].y};
                    // This test has to come before the lookup in the grid. It also cuts a blob off
                    // at the region's edge, even where matching pixels go on beyond it.
                    if (q.x < 0 || q.y < 0 || q.x >= area.width || q.y >= area.height)
                        continue;
                    auto& s = state[static_cast<std::size_t>(q.y) * area.width + q.x];
                    if (s == 1) {
                        s = 2;
                        stack.push_back(q);
                    }
                }
            }
            // The pixels of a blob that is too small stay marked as taken, so the scan doesn't
            // start from them again.
            if (count < minimumPixels)
                continue;
            Blob blob;
            // Both extremes belong to the blob, hence the 1: columns 3 to 7 make a width of 5.
            blob.bounds = {area.x + minX, area.y + minY, maxX - minX + 1, maxY - minY + 1};
            blob.pixelCount = count;
            blob.centroidX = area.x + sumX / count;
            blob.centroidY = area.y + sumY / count;
            blobs.push_back(blob);
        }
    }
    // The negated count puts larger blobs first, while y and x still sort upwards. Blobs equal in
    // all three keep the order in which the scan met them.
    std::stable_sort(blobs.begin(), blobs.end(), [](const Blob& a, const Blob& b) {
        return std::make_tuple(-a.pixelCount, a.bounds.y, a.bounds.x)
            < std::make_tuple(-b.pixelCount, b.bounds.y, b.bounds.x);
    });
    return blobs;
}

int countPixels(const Image& image, const ColourPredicate& predicate, const Rect& region)
{
    const Rect area = clip(region, image);
    int count = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x)
            count += predicate(image.at(x, y)) ? 1 : 0;
    }
    return count;
}

int countPixels(const Image& image, const ColourPredicate& predicate)
{
    return countPixels(image, predicate, image.bounds());
}

Rgb dominantColour(const Image& image, const Rect& region)
{
    const Rect area = clip(region, image);
    std::map<std::tuple<int, int, int>, int> counts;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            const Rgb c = image.at(x, y);
            ++counts[{c.r, c.g, c.b}];
        }
    }
    Rgb best;
    int bestCount = 0;
    // The map runs in order of red, green, blue, and only a higher count replaces the best, so a
    // tie goes to the smaller colour: black wins over red at 40 pixels each. For an empty region
    // the result is a default Rgb.
    for (const auto& [colour, count] : counts) {
        if (count > bestCount) {
            bestCount = count;
            best = {static_cast<std::uint8_t>(std::get<0>(colour)), static_cast<std::uint8_t>(std::get<1>(colour)),
                    static_cast<std::uint8_t>(std::get<2>(colour))};
        }
    }
    return best;
}

} // namespace e2e
