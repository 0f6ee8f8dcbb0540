#ifndef TESTS_SUPPORT_E2E_SCREENSHOT_H
#define TESTS_SUPPORT_E2E_SCREENSHOT_H

#include "Image.h"
#include "Wait.h"
#include "Window.h"

#include <functional>
#include <string>

namespace e2e {

// The outcome of waiting on a window's picture: whether the condition came
// true, and the last picture taken either way (to assert on or to save).
struct PictureWait {
    bool satisfied = false;
    Image image;
    explicit operator bool() const { return satisfied; }
};

// Takes screenshots of `window` until `predicate` holds for one, or `timeout`.
PictureWait waitForPicture(const Window& window, const std::function<bool(const Image&)>& predicate,
                           Milliseconds timeout = Milliseconds(10000));
// Until the picture differs from `before` in at least `minimumPixels`
// pixels by more than `tolerance` (see countDifferentPixels).
PictureWait waitForChange(const Window& window, const Image& before, Milliseconds timeout = Milliseconds(10000),
                          int tolerance = 0, int minimumPixels = 1);
// Until two screenshots in a row are equal: the program has stopped drawing
// (after input, or once its first frames are out).
PictureWait waitForStill(const Window& window, Milliseconds timeout = Milliseconds(10000));
// Until something is drawn on the black background and then the picture is
// still: a new window's first frames are out. waitForStill alone may see two
// equal black pictures of a window that has not drawn yet.
PictureWait waitForFirstFrames(const Window& window, Milliseconds timeout = Milliseconds(10000));

// Saves `image` as "<name>.png" for a person to look at after a failure: into
// the folder named by the environment variable E2E_ARTIFACT_DIR if set, else
// the current directory (CTest runs tests in their build folder). Returns a
// line "saved picture: <path>" for the failure message; never throws (a
// failure to save is reported in the line instead).
std::string saveArtifact(const Image& image, const std::string& name);

} // namespace e2e

#endif
