#ifndef TESTS_APPS_CLOCK_CLOCKPICTURE_H
#define TESTS_APPS_CLOCK_CLOCKPICTURE_H

#include <e2e/Image.h>

#include <optional>
#include <ostream>

// The hand angles seen in a picture of one of the test clocks (colour_hands
// and its variants): a red hour, a green minute and a blue second bar on
// black. Each angle is in degrees, clockwise from twelve o'clock as seen on
// the screen, in [0, 360), measured from the centroid of the hand's colour
// relative to the window's centre, through which every hand turns. A hand
// that is not in the picture has no angle.
struct HandAngles {
    std::optional<double> hour;
    std::optional<double> minute;
    std::optional<double> second;
};

HandAngles readHands(const e2e::Image& picture);

// The angles that a clock shows at h:m:s (h on a twelve-hour dial).
double hourHandDegrees(int hour, int minute);
double minuteHandDegrees(int minute);
double secondHandDegrees(int second);

// a - b, turned into (-180, 180]: how far a lies clockwise of b.
double clockwiseFrom(double a, double b);

std::ostream& operator<<(std::ostream& out, const HandAngles& angles);

#endif
