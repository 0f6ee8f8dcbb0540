#ifndef TESTS_APPS_SCENE_VIEWER_FACESPICTURE_H
#define TESTS_APPS_SCENE_VIEWER_FACESPICTURE_H

#include <e2e/e2e.h>

#include <optional>

// Reading the pictures of faces.iv: a cube with a colour on each face (front
// red, back cyan, left yellow, right green, top blue, bottom magenta) and a
// white ball to its right, lit by the viewer's headlight.

// A colour told by which channels are bright, whatever the shading: a face
// turned away from the headlight keeps its hue and loses brightness.
enum class Hue { red, green, blue, yellow, magenta, cyan, white };

// Pixels of `hue`, at least a fifth of full brightness: darker ones are the
// background and faces nearly edge-on to the light.
e2e::ColourPredicate hue(Hue hue);

// The largest connected blob of `hue`, if there is one of a few pixels.
std::optional<e2e::Blob> largestBlob(const e2e::Image& image, Hue hue);

#endif
