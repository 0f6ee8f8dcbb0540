#ifndef APPS_SCENE_VIEWER_PICTUREREQUEST_H
#define APPS_SCENE_VIEWER_PICTUREREQUEST_H

#include <string>
#include <vector>

// The largest width or height that --size takes; the driver's own limit
// (16384 on llvmpipe) is checked once there is a context.
constexpr int largestPictureSide = 65536;
// The samples a pixel of a picture that --antialias does not change: the
// driver's most, if it offers fewer.
constexpr int defaultPictureSamples = 4;
// The most that --antialias takes.
constexpr int mostPictureSamples = 64;
// The most pictures that --turntable takes: a tenth of a degree a step.
constexpr int mostTurntableSteps = 3600;

// The pictures that --output, --size, --force and --turntable ask for,
// drawn in place of showing the window.
struct PictureRequest {
    // As typed; empty when no picture is asked for.
    std::string output;
    // In pixels.
    int width = 0;
    int height = 0;
    // Samples a pixel, at most the driver's most; 0 for none (no
    // antialiasing).
    int samples = defaultPictureSamples;
    // Replace files that exist already.
    bool force = false;
    // The number of pictures of a full turn; 0 for the one picture of the
    // first view.
    int turntableSteps = 0;

    // The files to write, in the order of the steps: `output` itself for one
    // picture; for a turntable `output` (less a ".png" at its end) followed by
    // "-000.png", "-001.png" and so on, numbered with as many digits as the
    // last step needs, at least three.
    std::vector<std::string> fileNames() const;
};

#endif
