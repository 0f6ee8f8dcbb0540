#include "ClockPicture.h"

#include <e2e/Colour.h>

#include <cmath>

namespace {

// The test clocks are unlit pure colours and llvmpipe draws them without
// multisampling, so their pixels are exact; the tolerance only keeps an edge
// pixel that some rasteriser blends with the black background, and such
// pixels lie symmetrically about a hand's axis.
constexpr int handColourTolerance = 40;

std::optional<double> handAngle(const e2e::Image& picture, e2e::Rgb colour)
{
    const auto blobs = e2e::findBlobs(picture, e2e::near(colour, handColourTolerance));
    if (blobs.empty()) {
        return std::nullopt;
    }
    // The blob's centroid counts pixel indices; pixel x covers x to x + 1,
    // and the hands turn about the window's centre, between pixel edges.
    const double right = blobs[0].centroidX + 0.5 - picture.width() / 2.0;
    const double up = picture.height() / 2.0 - (blobs[0].centroidY + 0.5);
    const double degrees = std::atan2(right, up) * 180.0 / M_PI;
    return degrees < 0 ? degrees + 360.0 : degrees;
}

void printAngle(std::ostream& out, const char* name, const std::optional<double>& angle)
{
    out << name << " ";
    if (angle) {
        out << *angle;
    } else {
        out << "missing";
    }
}

} // namespace

HandAngles readHands(const e2e::Image& picture)
{
    return HandAngles{handAngle(picture, {255, 0, 0}), handAngle(picture, {0, 255, 0}),
                      handAngle(picture, {0, 0, 255})};
}

double hourHandDegrees(int hour, int minute)
{
    return (hour + minute / 60.0) * 30.0;
}

double minuteHandDegrees(int minute)
{
    return minute * 6.0;
}

double secondHandDegrees(int second)
{
    return second * 6.0;
}

double clockwiseFrom(double a, double b)
{
    double difference = std::fmod(a - b, 360.0);
    if (difference <= -180.0) {
        difference += 360.0;
    } else if (difference > 180.0) {
        difference -= 360.0;
    }
    return difference;
}

std::ostream& operator<<(std::ostream& out, const HandAngles& angles)
{
    out << "hands at ";
    printAngle(out, "hour", angles.hour);
    printAngle(out << ", ", "minute", angles.minute);
    printAngle(out << ", ", "second", angles.second);
    return out << " degrees";
}
