#ifndef APPS_SCENE_VIEWER_PICTUREOUTPUT_H
#define APPS_SCENE_VIEWER_PICTUREOUTPUT_H

#include "BackgroundColour.h"
#include "EglContext.h"
#include "PictureFramebuffer.h"
#include "PictureRequest.h"
#include "PictureSet.h"
#include "ViewOptions.h"

#include <memory>
#include <optional>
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

// What a run's pictures are drawn into, made before the scene file is read
// so that a picture that cannot be made costs no wait: an OpenGL context
// without a window or an X connection (EglContext), current from then on,
// and a framebuffer object of the request's size, multisampled with the
// samples asked for or the most the driver offers below that. Coin's own
// offscreen contexts are made through EGL too (CoinOffscreenContexts.h).
class PictureCanvas {
public:
    explicit PictureCanvas(const PictureRequest& request);

    // Empty, or the line (headed by `programName`) that says why no picture
    // can be made: no context, a size past what the driver draws, or
    // `shortageLine` when there is no memory for the context or the
    // framebuffer, as for any shortage (MemoryShortage.h).
    std::string failure(const std::string& programName, const std::string& shortageLine) const;
    int samples() const { return samples_; }
    const PictureFramebuffer& framebuffer() const { return *framebuffer_; }

private:
    const PictureRequest& request;
    EglContext context;
    PictureLimits limits;
    int samples_ = 0;
    std::unique_ptr<PictureFramebuffer> framebuffer_;
};

// Draws the request's pictures of `scene` into `canvas` exactly as the
// viewer's window draws its first frame (ExaminerScene: the same camera or
// Viewpoint placed as `view` asks, headlight, background, `background` in
// place of the default and of the scene's own when given, draw-style
// passes, grid and axes; turned about the up axis for a turntable), and
// writes them into `pictures`, the set of the request's file names, every
// picture or none. Takes over the caller's reference to `scene`. A first
// view that shows none of the scene is drawn all the same, after one line
// on standard error that names `sceneName` and says so. Gives the process's
// exit status: 0 once every picture is written, or 1 after one line on
// standard error, headed by `programName`, that names the file and says why
// it could not be written.
int writePictures(const std::string& programName, const std::string& sceneName, const PictureRequest& request,
                  const ViewOptions& view, const std::optional<BackgroundColour>& background, SoSeparator* scene,
                  const PictureCanvas& canvas, PictureSet& pictures);

#endif
