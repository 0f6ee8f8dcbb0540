#ifndef TESTS_APPS_COMMON_SLIDERBLOBS_H
#define TESTS_APPS_COMMON_SLIDERBLOBS_H

#include <e2e/e2e.h>

#include <optional>

// The three resting sliders of the slider programs, found in the picture as
// pale blobs. The camera looks straight down the world's -z axis, so slider
// A (along x, on the box's bottom front edge) shows wide, slider B (along y,
// on its left front edge) shows tall, and slider C (along z) points at the
// viewer and shows end-on as the small blob that is left.
struct SliderBlobs {
    e2e::Blob a;
    e2e::Blob b;
    e2e::Blob c;
};

std::optional<SliderBlobs> findSliders(const e2e::Image& image);

// The screen direction in which slider C's +z points: straight at the
// viewer, which a perspective picture shows as away from its centre.
e2e::Point towardViewer(const e2e::Image& image, const e2e::Blob& blob, int length);

#endif
