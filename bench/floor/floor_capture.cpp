// The floor of bench_capture: each capture made straight with OpenGL and the
// C library, in the steps that the framework's capture command takes: the
// next number's name created new (O_EXCL), the window made current, the
// buffer read twice (once as the snapshot is made, once more by the command),
// the rows written from the top down through a stdio stream, each depth value
// turned into a grey byte and each stencil value copied into a row of bytes
// first, and one line on standard output naming the file. Each step removes
// its file, as bench_capture's do. A TGA is written from a snapshot alone, so
// it reads once, and each of its pixels goes to the stream by itself.

#include "CaptureWindows.h"
#include "CaseRunner.h"
#include "DirectCaptureWindows.h"
#include "ScratchDirectory.h"
#include "Settle.h"

#include <GL/glut.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Extent {
    GLsizei width;
    GLsizei height;
    std::size_t pixels() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }
};

// One read of the current viewport's buffer, as a snapshot reads.
Extent readViewport(GLenum format, GLenum type, GLint alignment, void* store)
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], format, type, store);
    return {viewport[2], viewport[3]};
}

Extent viewportExtent()
{
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    return {viewport[2], viewport[3]};
}

template <typename Element>
std::unique_ptr<Element[]> readTwice(GLenum format, GLenum type, std::size_t elementsPerPixel, Extent& extent)
{
    extent = viewportExtent();
    std::unique_ptr<Element[]> store(new Element[elementsPerPixel * extent.pixels()]);
    readViewport(format, type, sizeof(Element), store.get());
    extent = readViewport(format, type, sizeof(Element), store.get());
    return store;
}

void writeNetpbmHeader(std::FILE* file, const char* magic, Extent extent)
{
    char header[48];
    const int length = std::snprintf(header, sizeof header, "%s %d %d 255\n", magic, extent.width, extent.height);
    std::fwrite(header, 1, static_cast<std::size_t>(length), file);
}

bool finish(std::FILE* file)
{
    const bool written = std::fflush(file) == 0 && std::ferror(file) == 0;
    return std::fclose(file) == 0 && written;
}

// The next free name of the window's numbering, created new; null when none.
std::FILE* createCaptureFile(int& counter, std::string& name)
{
    constexpr int nameTries = 10000;
    for (int tries = 0; tries < nameTries; ++tries) {
        name = captureFileName(counter++);
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd != -1) {
            return fdopen(fd, "wb");
        }
        if (errno != EEXIST) {
            return nullptr;
        }
    }
    return nullptr;
}

void reportSaved(bool saved, const char* label, const std::string& name)
{
    if (saved) {
        std::printf("Saved %s image %s\n", label, name.c_str());
        std::fflush(stdout);
    } else {
        std::fprintf(stderr, "Cannot write the image file %s: %s\n", name.c_str(), std::strerror(errno));
    }
    std::fflush(stderr);
}

void captureColour(std::FILE* file)
{
    Extent extent{};
    const auto pixels = readTwice<GLubyte>(GL_RGB, GL_UNSIGNED_BYTE, 3, extent);
    writeNetpbmHeader(file, "P6", extent);
    const std::size_t rowBytes = 3 * static_cast<std::size_t>(extent.width);
    for (GLsizei row = extent.height; row-- > 0;) {
        std::fwrite(pixels.get() + static_cast<std::size_t>(row) * rowBytes, 1, rowBytes, file);
    }
}

// A P5 file of one byte per pixel, rows from the top down, each row turned
// into bytes by toByte and written at once.
template <typename Element, typename ToByte>
void writeGrey(std::FILE* file, const Element* pixels, Extent extent, ToByte toByte)
{
    std::unique_ptr<char[]> row(new char[static_cast<std::size_t>(extent.width)]);
    writeNetpbmHeader(file, "P5", extent);
    std::fflush(file);
    for (GLsizei line = extent.height; line-- > 0;) {
        const Element* pixel = pixels + static_cast<std::size_t>(line) * static_cast<std::size_t>(extent.width);
        for (GLsizei column = 0; column < extent.width; ++column) {
            row[column] = static_cast<char>(toByte(pixel[column]));
        }
        std::fwrite(row.get(), 1, static_cast<std::size_t>(extent.width), file);
    }
}

void captureDepth(std::FILE* file)
{
    Extent extent{};
    const auto depths = readTwice<GLuint>(GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, 1, extent);
    // The depth image's grey scale: white at 0, black from 4294960384 on.
    constexpr double black = 4294960384.0;
    writeGrey(file, depths.get(), extent,
              [](GLuint depth) { return static_cast<int>(255.0 * (black - static_cast<double>(depth)) / black); });
}

void captureStencil(std::FILE* file)
{
    Extent extent{};
    const auto values = readTwice<GLubyte>(GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, 1, extent);
    writeGrey(file, values.get(), extent, [](GLubyte value) { return value; });
}

// The window's capture command: a new file under the next free name, the
// capture written into it, closed, and named on standard output (or the
// failure on standard error, with the part-written file removed).
void runCaptureCommand(int window, int& counter, const char* label, void (*capture)(std::FILE*))
{
    glutSetWindow(window);
    std::string name;
    std::FILE* file = createCaptureFile(counter, name);
    bool saved = false;
    if (file != nullptr) {
        capture(file);
        saved = finish(file);
        if (!saved) {
            std::remove(name.c_str());
        }
    }
    reportSaved(saved, label, name);
}

bool writeTga(const std::string& path)
{
    const Extent extent = viewportExtent();
    std::unique_ptr<GLubyte[]> pixels(new GLubyte[3 * extent.pixels()]);
    readViewport(GL_RGB, GL_UNSIGNED_BYTE, 1, pixels.get());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    // The 18 bytes of the header, laid out by hand.
    // clang-format off
    const unsigned char header[18] = {
        0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        static_cast<unsigned char>(extent.width & 0xFF), static_cast<unsigned char>(extent.width >> 8),
        static_cast<unsigned char>(extent.height & 0xFF), static_cast<unsigned char>(extent.height >> 8),
        24, 0,
    };
    // clang-format on
    std::fwrite(header, 1, sizeof header, file);
    for (std::size_t i = 0; i < extent.pixels(); ++i) {
        const GLubyte* rgb = pixels.get() + 3 * i;
        const unsigned char bgr[3] = {rgb[2], rgb[1], rgb[0]};
        std::fwrite(bgr, 1, sizeof bgr, file);
    }
    return finish(file);
}

}

int main(int argc, char** argv)
{
    const RunOptions options = parseRunOptions(argc, argv, false);
    glutInit(&argc, argv);
    const ScratchDirectory scratch;
    if (chdir(scratch.path().c_str()) != 0) {
        std::perror("floor_capture: cannot enter the scratch directory");
        return 1;
    }
    const std::string tga = scratch.file("capture.tga");

    const std::vector<int> windowIds = openDirectCaptureWindows();
    settleWindows();

    struct Command {
        const char* label;
        void (*capture)(std::FILE*);
    };
    constexpr Command commands[] = {{"colour", captureColour}, {"depth", captureDepth}, {"stencil", captureStencil}};

    std::vector<BenchCase> cases;
    for (std::size_t i = 0; i < windowIds.size(); ++i) {
        const int id = windowIds[i];
        glutSetWindow(id);
        clearForCapture();
        const std::string size = "/" + std::to_string(captureWindows[i].size);
        // The window's own capture counter, as each framework window has.
        auto counter = std::make_shared<int>(0);
        for (const Command& command : commands) {
            cases.push_back({std::string("capture/") + command.label + size, [id, counter, command] {
                                 const int number = *counter;
                                 runCaptureCommand(id, *counter, command.label, command.capture);
                                 std::remove(captureFileName(number).c_str());
                             }});
        }
        cases.push_back({"capture/tga" + size, [tga] { writeTga(tga); }, [id] { glutSetWindow(id); }});
    }
    glutSetWindow(windowIds.front());
    return runCases(options, cases);
}
