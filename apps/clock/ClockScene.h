#ifndef APPS_CLOCK_CLOCKSCENE_H
#define APPS_CLOCK_CLOCKSCENE_H

#include <string>

class SoSceneManager;
class SoSeparator;

// The face the clock shows when it is given no file of its own.
constexpr const char* defaultClockFace = "zantic.iv";

// Reads a clock face from the scene file at `path` and winds up its hands
// (setupClock). A file that cannot be opened, read or used for a clock ends
// the process with status 1 and the clock's one line on standard error,
// which names the file as `shownName` (the name the user knows it by). Call
// it after Inventor is initialised.
SoSeparator* readClockFace(const std::string& path, const char* shownName);

// The default face, found as the programs find their default files: in the
// working folder, else in the programs' data folder.
SoSeparator* readDefaultClockFace();

// Puts the face under the clock's light, orthographic camera and scale,
// hands the whole to the scene manager (the clock's window) and sets the
// camera and the scale, which the clock does not fit to the face. Call it
// once the window exists and before the main loop, so that the first
// rendering already sees them. The scene manager owns the scene from then on.
void showClockFace(SoSceneManager& scene, SoSeparator* face);

// The clock's scene with its default face.
void showClockScene(SoSceneManager& scene);

#endif
