/*
 * Tells three sliders apart by the shape of their pale blobs: one clearly wide, one clearly tall,
 * and the first remaining blob that lies away from both. A separate helper turns a blob's place in
 * the picture into a short drag offset.
 */
#include "SliderBlobs.h"

#include "ScenePicture.h"

#include <cmath>

namespace {

bool centredIn(const e2e::Rect& area, const e2e::Blob& blob)
{
    return area.contains(blob.centroid());
}

}

std::optional<SliderBlobs> findSliders(const e2e::Image& image)
{
    const auto blobs = e2e::findBlobs(image, isPale, e2e::Connectivity::Eight, 4);
    const e2e::Blob* a = nullptr;
    const e2e::Blob* b = nullptr;
    for (const e2e::Blob& blob : blobs) {
        // The ratio must exceed 3, so 31 by 10 counts as wide and 30 by 10 does not.
        if (!a && blob.bounds.width > 3 * blob.bounds.height) {
            a = &blob;
        } else if (!b && blob.bounds.height > 3 * blob.bounds.width) {
            b = &blob;
        }
    }
    if (!a || !b) {
        return std::nullopt;
    }
    // A shaded arrow may break into pieces; pieces of A or B are not C.
    const e2e::Rect nearA = grown(a->bounds, 4);
    const e2e::Rect nearB = grown(b->bounds, 4);
    for (const e2e::Blob& blob : blobs) {
        if (!centredIn(nearA, blob) && !centredIn(nearB, blob)) {
            return SliderBlobs{*a, *b, blob};
        }
    }
    return std::nullopt;
}

// Returns an offset to add to a point, not a position. With the blob 120 left of and 160 below the
// centre, the distance is 200, and length 3 gives {-2, 2} after rounding.
e2e::Point towardViewer(const e2e::Image& image, const e2e::Blob& blob, int length)
{
    const double dx = blob.centroidX - image.width() / 2.0;
    const double dy = blob.centroidY - image.height() / 2.0;
    const double norm = std::hypot(dx, dy);
    return {static_cast<int>(std::lround(length * dx / norm)), static_cast<int>(std::lround(length * dy / norm))};
}
