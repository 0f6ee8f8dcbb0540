/*
 * Draws a scene into one or more PNG pictures without a window. A PictureCanvas is made first and
 * holds the context and framebuffer; its failure must come back empty before writePictures runs,
 * since that draws through the canvas's framebuffer. writePictures sets up a view, turns the
 * camera for each turntable step, hands each frame to the PictureSet as it is encoded, and asks
 * the set to place the pictures only after the last write has succeeded.
 */
#include "PictureOutput.h"

#include "PictureFile.h"
#include "SceneFile.h"
#include "Supervision.h"
#include "TurntableStep.h"

#include <glutwin/ExaminerScene.h>
#include <glutwin/GlutWindowInventor.h>
#include <zyl/framebuffer.h>

#include <Inventor/SbColor.h>
#include <Inventor/SbViewportRegion.h>
#include <Inventor/SoSceneManager.h>
#include <Inventor/VRMLnodes/SoVRMLImageTexture.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoGetMatrixAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoSeparator.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The centre of the scene's bounding box in the coordinates of the camera's
// place in the graph, where a scene's own camera may lie below transforms.
SbVec3f sceneCentreForCamera(const ExaminerScene& view, const SbViewportRegion& region)
{
    SoGetBoundingBoxAction measure(region);
    measure.apply(view.scene());
    const SbVec3f centre = measure.getXfBoundingBox().project().getCenter();
    SoSearchAction search;
    search.setNode(view.camera());
    search.apply(view.root());
    // With no path to the camera there is no transform to undo, so the centre is returned in the
    // scene's own coordinates.
    if (search.getPath() == nullptr) {
        return centre;
    }
    SoGetMatrixAction matrix(region);
    matrix.apply(search.getPath());
    SbVec3f local;
    // The matrix takes the camera's local coordinates to the root's, so its inverse takes the
    // centre the other way. Under a translation of (10, 0, 0), a centre at (12, 0, 0) becomes (2,
    // 0, 0).
    matrix.getInverse().multVecMatrix(centre, local);
    return local;
}

void reportFailure(const std::string& programName, const std::string& name, const std::string& reason)
{
    std::fprintf(stderr, "%s\n", sceneFileMessage(programName, name, reason).c_str());
}

std::string sizeText(int width, int height)
{
    return std::to_string(width) + "x" + std::to_string(height);
}

} // namespace

void readImagesWithTheScene()
{
    // With the delay off, Coin loads an image as soon as its url field is set, so this has to be
    // called before the scene is read.
    SoVRMLImageTexture::setDelayFetchURL(FALSE);
}

// Stops at the first name that is refused, so one message comes back even when several names are
// taken.
std::string refusedPictureMessage(const std::string& programName, const PictureRequest& request)
{
    for (const std::string& name : request.fileNames()) {
        const std::string refused = PictureFile::refusal(name, request.force);
        if (!refused.empty()) {
            return sceneFileMessage(programName, name, refused);
        }
    }
    return "";
}

// Each early return leaves framebuffer_ null, and failure later works out which cause it was. A
// picture that is too large is turned down rather than shrunk, while too many samples are merely
// lowered: 16 asked for with a limit of 8 gives 8.
PictureCanvas::PictureCanvas(const PictureRequest& request)
    : request(request)
{
    if (!context.failure().empty()) {
        return;
    }
    limits = PictureLimits::ofCurrentContext();
    if (request.width > limits.width || request.height > limits.height) {
        return;
    }
    samples_ = std::min(request.samples, limits.samples);
    framebuffer_ = std::make_unique<PictureFramebuffer>(request.width, request.height, samples_);
    // As a window's context starts, so that the picture's state is the
    // window's.
    GlutWindowInventor::prepareContext();
}

// The checks follow the constructor's order. A failed context also leaves framebuffer_ null, so it
// has to be ruled out before the null is put down to the picture's size. The size message names
// the request's first file, so the request must have at least one.
std::string PictureCanvas::failure(const std::string& programName, const std::string& shortageLine) const
{
    if (context.outOfMemory()) {
        return shortageLine;
    }
    if (!context.failure().empty()) {
        return programName + ": cannot make a picture: no OpenGL without a display: " + context.failure();
    }
    const std::string name = request.fileNames().front();
    if (framebuffer_ == nullptr) {
        return sceneFileMessage(programName, name,
                                "cannot make a picture of " + sizeText(request.width, request.height)
                                    + ": this OpenGL draws at most " + sizeText(limits.width, limits.height));
    }
    if (!framebuffer_->made()) {
        return shortageLine;
    }
    return "";
}

// Takes over one reference to the scene from the caller, and returns 0 when every picture was
// written and placed, otherwise 1.
int writePictures(const std::string& programName, const std::string& sceneName, const PictureRequest& request,
                  const ViewOptions& options, const std::optional<BackgroundColour>& background, SoSeparator* scene,
                  const PictureCanvas& canvas, PictureSet& pictures)
{
    const std::vector<std::string> names = request.fileNames();
    // As the window is set up, and then told its size by its first
    // reshape: the camera is fitted for the picture's proportions.
    SoSceneManager manager;
    const SbViewportRegion region(static_cast<short>(request.width), static_cast<short>(request.height));
    manager.setViewportRegion(region);
    ExaminerScene view(manager);
    const BackgroundColour colour = background.value_or(BackgroundColour::byDefault());
    view.setBackground(SbColor(colour.red, colour.green, colour.blue), background.has_value());
    view.setFirstView(options.first);
    view.setGrid(options.grid);
    view.setAxes(options.axes);
    view.setSceneGraph(scene);
    // The view holds its own reference now.
    scene->unref();
    manager.setWindowSize(region.getWindowSize());
    manager.setSize(region.getWindowSize());
    manager.setViewportRegion(region);
    view.fitCameraToViewport();
    GlutWindowInventor::serviceSensors();
    // An empty view is reported but leaves the status at 0, so the pictures are still drawn.
    if (view.showsNoneOfScene()) {
        reportFailure(programName, sceneName, emptyViewProblem("--fit"));
    }

    SoCamera* camera = view.camera();
    // Saved before the loop because placeCamera changes the view's camera. Each step is worked out
    // from this first placement, not from the previous one, so rounding does not build up over a
    // turn.
    const CameraPlacement first{camera->position.getValue(), camera->orientation.getValue()};
    const SbVec3f centre = request.turntableSteps > 0 ? sceneCentreForCamera(view, region) : SbVec3f();
    int status = 0;
    // The first failed write ends the loop, and the remaining steps are not drawn.
    for (std::size_t step = 0; step < names.size() && status == 0; ++step) {
        if (request.turntableSteps > 0) {
            const CameraPlacement turned = turntableStep(first, centre, upDirection(view.upAxis()),
                                                         static_cast<int>(step), request.turntableSteps);
            view.placeCamera(turned.position, turned.orientation);
        }
        // The frame is drawn inside the callback, so it is rendered only when the writer asks for
        // the contents. Drawing has to be bound anew each time, because the previous step ended
        // bound for reading, and the snapshot is taken after bindForReading so that it sees the
        // resolved picture.
        const std::string reason = pictures.write(step, [&view, &canvas](std::ostream& out) {
            canvas.framebuffer().bindForDrawing();
            view.drawFrame();
            canvas.framebuffer().bindForReading();
            ZylFrameBufferRGB snapshot;
            snapshot.writePNG(out);
        });
        reportProgress();
        if (!reason.empty()) {
            reportFailure(programName, names[step], reason);
            status = 1;
        }
    }
    // A failure at step 5 of 12 skips this, so place is not called for the pictures already
    // written.
    if (status == 0) {
        const PictureSet::Failure failure = pictures.place();
        if (!failure.reason.empty()) {
            reportFailure(programName, failure.name, failure.reason);
            status = 1;
        }
    }
    return status;
}
