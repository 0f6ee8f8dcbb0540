#include "PictureOutput.h"

#include "PictureFile.h"
#include "PictureSet.h"
#include "SceneFile.h"
#include "Supervision.h"
#include "TurntableStep.h"
#include "UnmappedWindows.h"
#include "ViewerWindow.h"

#include <glutwin/GlutMaster.h>
#include <zyl/framebuffer.h>

#include <GL/freeglut.h>
#include <Inventor/VRMLnodes/SoVRMLImageTexture.h>
#include <Inventor/actions/SoGetBoundingBoxAction.h>
#include <Inventor/actions/SoGetMatrixAction.h>
#include <Inventor/actions/SoSearchAction.h>
#include <Inventor/nodes/SoCamera.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// For freeglut's error callback, which carries no data of its own.
std::string failureProgram;
std::string failureFile;

void reportGlutFailure(const char* format, va_list arguments)
{
    char reason[512];
    std::vsnprintf(reason, sizeof reason, format, arguments);
    std::fprintf(stderr, "%s\n",
                 sceneFileMessage(failureProgram, failureFile, std::string("cannot draw it: ") + reason).c_str());
    // As freeglut ends the process without an error callback; with one, it
    // would go on and crash (without a display, in its next Xlib call).
    std::exit(1);
}

// The centre of the scene's bounding box in the coordinates of the camera's
// place in the graph, where a scene's own camera may lie below transforms.
SbVec3f sceneCentreForCamera(ViewerWindow& window, SoNode* scene)
{
    SoGetBoundingBoxAction measure(window.getViewportRegion());
    measure.apply(scene);
    const SbVec3f centre = measure.getXfBoundingBox().project().getCenter();
    SoSearchAction search;
    search.setNode(window.getCamera());
    search.apply(window.getSceneGraph());
    if (search.getPath() == nullptr) {
        return centre;
    }
    SoGetMatrixAction matrix(window.getViewportRegion());
    matrix.apply(search.getPath());
    SbVec3f local;
    matrix.getInverse().multVecMatrix(centre, local);
    return local;
}

void reportFailure(const std::string& programName, const std::string& name, const std::string& reason)
{
    std::fprintf(stderr, "%s\n", sceneFileMessage(programName, name, reason).c_str());
}

}

void readImagesWithTheScene()
{
    SoVRMLImageTexture::setDelayFetchURL(FALSE);
}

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

void writePictures(const std::string& programName, const std::string& scenePath, const PictureRequest& request,
                   SoSeparator* scene, int argc, char** argv)
{
    const std::vector<std::string> names = request.fileNames();
    failureProgram = programName;
    failureFile = names.front();
    glutInitErrorFunc(reportGlutFailure);
    // Held until the process ends, inside the close below.
    const UnmappedWindows unmapped;
    GlutMaster::init(argc, argv);
    ViewerWindow window(scenePath, request.width, request.height, 0, 0,
                        GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL);
    window.setSceneGraph(scene);
    // The window holds its own reference now.
    scene->unref();
    // What X tells a window as it is mapped, before its first frame.
    GlutMaster::reshapeCallback(request.width, request.height);

    SoCamera* camera = window.getCamera();
    const CameraPlacement first{camera->position.getValue(), camera->orientation.getValue()};
    const SbVec3f centre = request.turntableSteps > 0 ? sceneCentreForCamera(window, scene) : SbVec3f();
    int status = 0;
    {
        PictureSet pictures(names, request.force);
        for (std::size_t step = 0; step < names.size() && status == 0; ++step) {
            if (request.turntableSteps > 0) {
                const CameraPlacement turned = turntableStep(first, centre, static_cast<int>(step),
                                                             request.turntableSteps);
                window.placeCamera(turned.position, turned.orientation);
            }
            // Drawn once its file is made, into the back buffer as the
            // window's captures are (no swap), and read from there.
            const std::string reason = pictures.write(step, [&window](std::ostream& out) {
                window.handleDisplay();
                ZylFrameBufferRGB snapshot;
                snapshot.writePNG(out);
            });
            reportProgress();
            if (!reason.empty()) {
                reportFailure(programName, names[step], reason);
                status = 1;
            }
        }
        if (status == 0) {
            const PictureSet::Failure failure = pictures.place();
            if (!failure.reason.empty()) {
                reportFailure(programName, failure.name, failure.reason);
                status = 1;
            }
        }
        // The set goes here, with whatever a failed run left: the close
        // below ends the process without unwinding.
    }
    GlutMaster::setLastCloseStatus(status);
    // Does not return: the last window's close ends the process, as the
    // viewer's does.
    window.close();
}
