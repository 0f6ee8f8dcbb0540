// The framework's cost of the frame captures: a window's colour, depth and
// stencil capture commands, each writing its PPM or PGM file, and the colour
// snapshot's TGA writer, at each capture size. Its floor is floor_capture.

#include "CaptureWindows.h"
#include "CaseRunner.h"
#include "Programs.h"
#include "ScratchDirectory.h"
#include "Settle.h"

#include <glutwin/GlutMaster.h>
#include <glutwin/GlutWindow.h>
#include <zyl/framebuffer.h>

#include <GL/glut.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const RunOptions options = parseRunOptions(argc, argv, false);
    GlutMaster::init(argc, argv);
    const ScratchDirectory scratch;
    const std::string image = scratch.file("capture.ppm");
    const std::string tga = scratch.file("capture.tga");

    // Plain windows: their handleDisplay draws nothing, so the redraw that
    // starts every capture costs nothing beside the reading and the writing.
    // Like the programs' windows they live until the process ends.
    std::vector<GlutWindow*> windows;
    std::vector<int> windowIds;
    for (const CaptureWindow& place : captureWindows) {
        const std::string title = "capture " + std::to_string(place.size);
        windows.push_back(new GlutWindow(title, place.size, place.size, place.x, place.y, programDisplayMode));
        windowIds.push_back(glutGetWindow());
    }
    settleWindows();

    std::vector<BenchCase> cases;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        GlutWindow& window = *windows[i];
        const int id = windowIds[i];
        glutSetWindow(id);
        clearForCapture();
        const std::string size = "/" + std::to_string(captureWindows[i].size);
        // A capture creates its file new: each run removes the last one first.
        cases.push_back({"capture/colour" + size, [&window, image] {
                             std::remove(image.c_str());
                             window.captureRGB(image);
                         }});
        cases.push_back({"capture/depth" + size, [&window, image] {
                             std::remove(image.c_str());
                             window.captureZ(image);
                         }});
        cases.push_back({"capture/stencil" + size, [&window, image] {
                             std::remove(image.c_str());
                             window.captureStencil(image);
                         }});
        cases.push_back({"capture/tga" + size,
                         [tga] {
                             ZylFrameBufferRGB snapshot;
                             std::ofstream file(tga, std::ios::out | std::ios::trunc | std::ios::binary);
                             snapshot.writeTGA(file);
                         },
                         [id] { glutSetWindow(id); }});
    }
    glutSetWindow(windowIds.front());
    return runCases(options, cases);
}
