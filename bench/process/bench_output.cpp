// scene_viewer --output at 640 x 480, as whole processes on the display that
// DISPLAY names, beside the same viewer's start-up to its first frame that
// shows the model (the first-swap shim, as in bench_startup), the two
// started alternately. The picture is finished when its last byte is
// written: the file's modification time, which the kernel takes from a clock
// that may lag the real one by a tick (a few milliseconds). Then the PNG
// encoding of the picture written, alone, in this process. The pictures are
// antialiased, as by default; the same picture with --antialias 0 is timed
// too, and with --baseline another build of the viewer (an earlier one, say)
// makes the same picture alternately with this one. Prints for each file
// NAME, without a goal:
//     output/NAME.time ratio R             time to the finished picture over
//                                          the time to the first frame
//     output/NAME/milliseconds value T     time to the finished picture
//     output/NAME/png_share value S        the PNG encoding's share of T
//     output/NAME/antialias.time ratio A   T over the time to the picture
//                                          without antialiasing
//     output/NAME/baseline.time ratio B    T over the baseline's time to
//                                          the picture (with --baseline)
//     output/NAME/hard_edged_baseline.time ratio H
//                                          the time without antialiasing
//                                          over the baseline's
//                                          (with --baseline)
// The medians of every side go to standard error.
//
// usage: bench_output [--runs=N] [--baseline=SCENE_VIEWER] SCENE_VIEWER NAME=FILE...

#include "ChildProcess.h"
#include "FirstFrame.h"
#include "Median.h"
#include "ScratchDirectory.h"

#include <zyl/internal/PngWriter.h>

#include <png.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "bench_output: %s\n", message.c_str());
    std::exit(1);
}

long long realTimeNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Milliseconds from just before the fork to the last write of the picture.
double millisecondsToPicture(const std::string& viewer, const std::string& file, const ScratchDirectory& scratch,
                             const std::vector<std::string>& options = {})
{
    const std::string picture = scratch.file("picture.png");
    std::vector<std::string> command = {viewer, "--output", picture, "--force"};
    command.insert(command.end(), options.begin(), options.end());
    command.push_back(file);
    const long long started = realTimeNanoseconds();
    ChildProcess child(command, {}, scratch.path());
    constexpr double patienceSeconds = 60;
    struct stat written {};
    if (!child.waitForExit(patienceSeconds) || child.status() != 0 || stat(picture.c_str(), &written) != 0) {
        fail("scene_viewer --output did not write the picture of " + file);
    }
    const long long finished = static_cast<long long>(written.st_mtim.tv_sec) * 1000000000LL + written.st_mtim.tv_nsec;
    return static_cast<double>(finished - started) / 1e6;
}

struct Pixels {
    std::vector<GLubyte> rgb;
    unsigned int width = 0;
    unsigned int height = 0;
};

Pixels readPicture(const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        fail("cannot read " + path + ": " + image.message);
    }
    image.format = PNG_FORMAT_RGB;
    Pixels pixels;
    pixels.width = image.width;
    pixels.height = image.height;
    pixels.rgb.resize(PNG_IMAGE_SIZE(image));
    // The row order does not change the encoding's work.
    if (png_image_finish_read(&image, nullptr, pixels.rgb.data(), 0, nullptr) == 0) {
        fail("cannot read " + path + ": " + image.message);
    }
    return pixels;
}

// The median milliseconds of encoding the pixels as the viewer does.
double millisecondsToEncode(const Pixels& pixels, int runs)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        std::ostringstream out;
        const auto started = std::chrono::steady_clock::now();
        zyl::writePNG(out, pixels.rgb.data(), pixels.width, pixels.height);
        const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - started;
        if (!out) {
            fail("the PNG encoding failed");
        }
        times.push_back(spent.count());
    }
    return median(times);
}

}

int main(int argc, char** argv)
{
    int runs = 15;
    std::string baseline;
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0) {
            runs = std::atoi(argv[i] + 7);
        } else if (std::strncmp(argv[i], "--baseline=", 11) == 0) {
            baseline = std::filesystem::absolute(argv[i] + 11).string();
        } else {
            arguments.emplace_back(argv[i]);
        }
    }
    if (runs < 1) {
        fail("--runs needs a positive count");
    }
    if (arguments.size() < 2) {
        fail("usage: bench_output [--runs=N] [--baseline=SCENE_VIEWER] SCENE_VIEWER NAME=FILE...");
    }

    // The runs start in the scratch directory.
    const std::string viewer = std::filesystem::absolute(arguments.front()).string();
    const ScratchDirectory scratch;
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::size_t equals = arguments[i].find('=');
        if (equals == std::string::npos || equals == 0) {
            fail("a file is named NAME=FILE, not " + arguments[i]);
        }
        const std::string name = arguments[i].substr(0, equals);
        const std::string file = std::filesystem::absolute(arguments[i].substr(equals + 1)).string();
        std::vector<double> pictureTimes;
        std::vector<double> hardEdgedTimes;
        std::vector<double> baselineTimes;
        std::vector<double> frameTimes;
        for (int run = 0; run < runs; ++run) {
            pictureTimes.push_back(millisecondsToPicture(viewer, file, scratch));
            hardEdgedTimes.push_back(millisecondsToPicture(viewer, file, scratch, {"--antialias", "0"}));
            if (!baseline.empty()) {
                baselineTimes.push_back(millisecondsToPicture(baseline, file, scratch));
            }
            frameTimes.push_back(
                millisecondsToFirstFrame("scene_viewer " + file, {viewer, file}, scratch, FirstFrame::modelShown));
        }
        const double pictureMedian = median(pictureTimes);
        const double hardEdgedMedian = median(hardEdgedTimes);
        const double frameMedian = median(frameTimes);
        const double encoding = millisecondsToEncode(readPicture(scratch.file("picture.png")), runs);
        std::fprintf(stderr,
                     "output/%s: median %.1f ms to the picture, %.1f ms without antialiasing, %.1f ms to the first "
                     "frame, %.2f ms of PNG encoding, %d runs each\n",
                     name.c_str(), pictureMedian, hardEdgedMedian, frameMedian, encoding, runs);
        std::printf("output/%s.time ratio %.3f\n", name.c_str(), pictureMedian / frameMedian);
        std::printf("output/%s/milliseconds value %.1f\n", name.c_str(), pictureMedian);
        std::printf("output/%s/png_share value %.3f\n", name.c_str(), encoding / pictureMedian);
        std::printf("output/%s/antialias.time ratio %.3f\n", name.c_str(), pictureMedian / hardEdgedMedian);
        if (!baseline.empty()) {
            const double baselineMedian = median(baselineTimes);
            std::fprintf(stderr, "output/%s: median %.1f ms to the baseline's picture\n", name.c_str(), baselineMedian);
            std::printf("output/%s/baseline.time ratio %.3f\n", name.c_str(), pictureMedian / baselineMedian);
            std::printf("output/%s/hard_edged_baseline.time ratio %.3f\n", name.c_str(),
                        hardEdgedMedian / baselineMedian);
        }
        std::fflush(stdout);
    }
    return 0;
}
