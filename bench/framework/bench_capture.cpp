// The framework's cost of the frame captures: a window's colour, depth and
// stencil capture commands as its menu issues them, each writing its PPM or
// PGM file under the next free name and naming it on standard output, and the
// colour snapshot's TGA writer, at each capture size. Each step removes the
// file it wrote, so that every capture creates a new file under a free name.
// Its floors are floor_capture (the same steps) and floor_capture_raw.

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
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

int main(int argc, char** argv)
{
    const RunOptions options = parseRunOptions(argc, argv, false);
    GlutMaster::init(argc, argv);
    const ScratchDirectory scratch;
    // The commands write into the working directory.
    if (chdir(scratch.path().c_str()) != 0) {
        std::perror("bench_capture: cannot enter the scratch directory");
        return 1;
    }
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
        // The window's capture counter, followed to know each file's name.
        auto captures = std::make_shared<int>(0);
        for (const auto& [kind, command] : {std::pair{"colour", GlutWindow::captureColourCommand},
                                            std::pair{"depth", GlutWindow::captureDepthCommand},
                                            std::pair{"stencil", GlutWindow::captureStencilCommand}}) {
            cases.push_back({std::string("capture/") + kind + size, [&window, captures, command = command] {
                                 window.handleMenu(command);
                                 std::remove(captureFileName((*captures)++).c_str());
                             }});
        }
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
