/*
 * Colour tests decide pixel by pixel what belongs to an object, and the measuring functions take
 * such a test as a predicate and turn the matching pixels into boxes and points. The line finder
 * runs the general measurement once for each row and joins the results. Nothing is kept between
 * calls, so results depend only on the arguments.
 */
#include "ScenePicture.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool isLit(e2e::Rgb colour)
{
    return std::max({colour.r, colour.g, colour.b}) > 8;
}

bool isPale(e2e::Rgb colour)
{
    // Both limits must hold: {120, 110, 130} passes with low 110 and difference 20, while {255,
    // 255, 200} fails on its difference of 55.
    const int low = std::min({colour.r, colour.g, colour.b});
    const int high = std::max({colour.r, colour.g, colour.b});
    return low >= 100 && high - low <= 30;
}

bool isYellow(e2e::Rgb colour)
{
    return colour.r >= 90 && colour.g >= 90 && std::abs(colour.r - colour.g) <= 30 && colour.b <= 60;
}

bool isMagenta(e2e::Rgb colour)
{
    return colour.r >= 200 && colour.b >= 200 && colour.g <= 60;
}

// The region is clipped to the image, so callers may pass one that reaches past the edges. Without
// a match the count is 0 and the other fields keep their defaults.
PixelSpread spreadOf(const e2e::Image& image, const e2e::ColourPredicate& predicate, const e2e::Rect& region)
{
    PixelSpread spread;
    int left = std::numeric_limits<int>::max();
    int top = left;
    int right = -1;
    int bottom = -1;
    double sumX = 0;
    double sumY = 0;
    const int endX = std::min(region.x + region.width, image.width());
    const int endY = std::min(region.y + region.height, image.height());
    for (int y = std::max(region.y, 0); y < endY; ++y) {
        for (int x = std::max(region.x, 0); x < endX; ++x) {
            if (!predicate(image.at(x, y))) {
                continue;
            }
            ++spread.count;
            sumX += x;
            sumY += y;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (spread.count > 0) {
        // left and right are both matching columns, hence the + 1: columns 3 to 7 give a width of
        // 5.
        spread.bounds = {left, top, right - left + 1, bottom - top + 1};
        spread.centreX = sumX / spread.count;
        spread.centreY = sumY / spread.count;
    }
    return spread;
}

e2e::Point pointOn(const e2e::Image& image, const e2e::ColourPredicate& predicate, const e2e::Blob& blob)
{
    // The centroid is the answer only if nothing in the box matches.
    e2e::Point best = blob.centroid();
    double bestDistance = std::numeric_limits<double>::max();
    const e2e::Rect& box = blob.bounds;
    for (int y = box.y; y < box.y + box.height; ++y) {
        for (int x = box.x; x < box.x + box.width; ++x) {
            if (!predicate(image.at(x, y))) {
                continue;
            }
            const double distance = std::hypot(x - blob.centroidX, y - blob.centroidY);
            // The strict comparison keeps the first of equally near pixels, the topmost and then
            // the leftmost.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = {x, y};
            }
        }
    }
    return best;
}

std::vector<e2e::Rect> textLines(const e2e::Image& image, const e2e::ColourPredicate& predicate)
{
    std::vector<e2e::Rect> lines;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        const PixelSpread row = spreadOf(image, predicate, {0, y, image.width(), 1});
        if (row.count == 0) {
            inLine = false;
            continue;
        }
        if (!inLine) {
            lines.push_back(row.bounds);
            inLine = true;
            continue;
        }
        e2e::Rect& line = lines.back();
        const int left = std::min(line.x, row.bounds.x);
        const int right = std::max(line.x + line.width, row.bounds.x + row.bounds.width);
        // The top stays fixed while the box widens and reaches down to this row: matches in rows
        // 10 to 14 end as y 10, height 5.
        line = {left, line.y, right - left, y - line.y + 1};
    }
    return lines;
}

e2e::Rect grown(const e2e::Rect& rect, int margin)
{
    return {rect.x - margin, rect.y - margin, rect.width + 2 * margin, rect.height + 2 * margin};
}
