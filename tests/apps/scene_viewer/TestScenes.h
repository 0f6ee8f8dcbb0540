#ifndef TESTS_APPS_SCENE_VIEWER_TESTSCENES_H
#define TESTS_APPS_SCENE_VIEWER_TESTSCENES_H

#include <cstddef>
#include <string>

class SoSeparator;

// Scene file contents that the viewer's tests write, each a red cube and a
// sphere (the VRML ones a red box and a sphere), the same on every run.
// Functions, not constants: the tests' tables are built before main.
std::string inventorScene();
std::string vrml1Scene();
std::string vrml2Scene();
// The Inventor scene in Inventor's binary format; initialises Inventor.
std::string binaryScene();
// Bytes that are no scene file: they start with a zero byte and hold every
// byte value.
std::string garbage();
// `levels` separators nested in one another around the Inventor scene.
std::string nestedScene(int levels);
// A red square facing the camera, drawn from the first four points of a
// Coordinate3 that holds `morePoints` more on the square's corners and
// centre, which Coin must read although nothing draws them: a file of
// about 7 bytes a point that is slow to read and quick to show.
std::string manyPointsScene(std::size_t morePoints);
// A square of noise, unlit, that faces away from the first view and is drawn
// from its front only: the first view shows nothing but the background, a
// view from the other side the noise, which PNG cannot compress, so that a
// picture of that side is many times larger.
std::string noiseFacingAwayScene();

// The scene that Inventor reads from `text`, referenced once, or null;
// initialises Inventor.
SoSeparator* readScene(const std::string& text);

#endif
