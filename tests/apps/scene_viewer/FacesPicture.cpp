#include "FacesPicture.h"

#include <algorithm>

namespace {

constexpr int darkest = 51;
// Edge pixels blend the face with the background or the next face: a blob
// needs more than a row of them.
constexpr int fewestBlobPixels = 20;

} // namespace

e2e::ColourPredicate hue(Hue wanted)
{
    return [wanted](e2e::Rgb c) {
        const int brightest = std::max({c.r, c.g, c.b});
        if (brightest < darkest) {
            return false;
        }
        // A channel counts as lit at more than half the brightest one.
        const bool r = c.r * 2 > brightest;
        const bool g = c.g * 2 > brightest;
        const bool b = c.b * 2 > brightest;
        switch (wanted) {
        case Hue::red: return r && !g && !b;
        case Hue::green: return !r && g && !b;
        case Hue::blue: return !r && !g && b;
        case Hue::yellow: return r && g && !b;
        case Hue::magenta: return r && !g && b;
        case Hue::cyan: return !r && g && b;
        case Hue::white: return r && g && b;
        }
        return false;
    };
}

std::optional<e2e::Blob> largestBlob(const e2e::Image& image, Hue wanted)
{
    const auto blobs = e2e::findBlobs(image, hue(wanted), e2e::Connectivity::Eight, fewestBlobPixels);
    if (blobs.empty()) {
        return std::nullopt;
    }
    return blobs.front();
}
