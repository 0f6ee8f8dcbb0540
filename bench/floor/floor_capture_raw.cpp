// The least any capture can cost, beside which bench_capture shows what the
// design of the captures costs: for each capture, one glReadPixels of the
// same buffer in the same format, then one write of as many bytes as the
// framework's image file holds, into a new file. No goal goes with it;
// floor_capture is the floor that does the captures' own steps.

#include "CaptureWindows.h"
#include "CaseRunner.h"
#include "DirectCaptureWindows.h"
#include "ScratchDirectory.h"
#include "Settle.h"

#include <GL/glut.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct CaptureKind {
    const char* name;
    GLenum format;
    GLenum type;
    GLint alignment;
    int bytesReadPerPixel;
    int bytesWrittenPerPixel;
    bool tga;
};

constexpr CaptureKind kinds[] = {
    {"colour", GL_RGB, GL_UNSIGNED_BYTE, 1, 3, 3, false},
    {"depth", GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, 4, 4, 1, false},
    {"stencil", GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, 1, 1, 1, false},
    {"tga", GL_RGB, GL_UNSIGNED_BYTE, 1, 3, 3, true},
};

// The length of the framework's header: "P6 W H 255\n" (or P5), or TGA's 18.
std::size_t headerLength(const CaptureKind& kind, int size)
{
    constexpr std::size_t tgaHeader = 18;
    if (kind.tga) {
        return tgaHeader;
    }
    return static_cast<std::size_t>(std::snprintf(nullptr, 0, "P6 %d %d 255\n", size, size));
}

void writeFile(const std::string& path, const unsigned char* bytes, std::size_t count)
{
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    while (count > 0) {
        const ssize_t written = write(file, bytes, count);
        if (written <= 0) {
            break;
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
    close(file);
}

}

int main(int argc, char** argv)
{
    const RunOptions options = parseRunOptions(argc, argv, false);
    glutInit(&argc, argv);
    const ScratchDirectory scratch;
    const std::string image = scratch.file("capture.ppm");
    const std::string tga = scratch.file("capture.tga");

    const std::vector<int> windowIds = openDirectCaptureWindows();
    settleWindows();

    std::vector<BenchCase> cases;
    for (std::size_t i = 0; i < windowIds.size(); ++i) {
        const int id = windowIds[i];
        const int size = captureWindows[i].size;
        glutSetWindow(id);
        clearForCapture();
        for (const CaptureKind& kind : kinds) {
            const std::size_t pixels = static_cast<std::size_t>(size) * size;
            const std::size_t fileBytes = headerLength(kind, size) + pixels * kind.bytesWrittenPerPixel;
            // Room for the read and for the file: the bytes written are
            // whatever the store holds; only their number matters here.
            auto store = std::make_shared<std::vector<unsigned char>>(
                std::max(fileBytes, pixels * kind.bytesReadPerPixel));
            cases.push_back({std::string("capture/") + kind.name + "/" + std::to_string(size),
                             [&kind, size, store, fileBytes, path = kind.tga ? tga : image] {
                                 glReadPixels(0, 0, size, size, kind.format, kind.type, store->data());
                                 writeFile(path, store->data(), fileBytes);
                             },
                             [&kind, id] {
                                 glutSetWindow(id);
                                 glPixelStorei(GL_PACK_ALIGNMENT, kind.alignment);
                             }});
        }
    }
    glutSetWindow(windowIds.front());
    return runCases(options, cases);
}
