#ifndef APPS_SCENE_VIEWER_PICTUREOUTPUT_H
#define APPS_SCENE_VIEWER_PICTUREOUTPUT_H

#include "PictureRequest.h"

#include <string>

class SoSeparator;

// Has the images of VRML ImageTextures read with the scene file. Coin reads
// them only when a frame first needs them, and the window shows them from
// its next frame on; a picture is one frame. Call after Inventor is
// initialised and before the scene file is read.
void readImagesWithTheScene();

// The line that says which of the request's files cannot have its name
// (see PictureFile::refusal), or empty: asked before the scene file is read,
// so that a name that is taken costs no wait. The names are checked again
// as the pictures are put in place.
std::string refusedPictureMessage(const std::string& programName, const PictureRequest& request);

// Draws the request's pictures of `scene`, read from the file typed as
// `scenePath`, in the viewer's own window (ViewerWindow), with its first view
// exactly as the window shows it first (turned for a turntable), and writes
// them; the window is never mapped, so nothing
// appears on the screen (this needs the viewer program's XMapWindow, see
// UnmappedWindows.h). Takes over the caller's reference to `scene`.
// Initialises GLUT with argc and argv, so it needs an X display. Writes every
// picture or none (see PictureSet). Does not return: the process ends with
// status 0 once every picture is written, or with 1 after one line on
// standard error, headed by `programName`, that names the file and says why
// it could not be written.
void writePictures(const std::string& programName, const std::string& scenePath, const PictureRequest& request,
                   SoSeparator* scene, int argc, char** argv);

#endif
