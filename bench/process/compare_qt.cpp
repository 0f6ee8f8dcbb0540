// scene_viewer beside a small examiner viewer on Coin's Qt viewer library
// (qt_viewer), both showing the same file, as whole processes on the display
// that DISPLAY names, one at a time:
// - start-up to the first frame that shows the model, in alternated runs
//   with the first-swap shim (the Qt viewer's first swap under a server
//   without a window manager is a black frame, which does not count);
// - then each once with the swap-logging shim: its frames and CPU while it is
//   left alone for the still time, then its frames and CPU while it spins
//   after a left drag released while moving (real input, through XTEST), and
//   its peak memory then, and once more after its pop-up menu has been
//   opened with a right click (which makes scene_viewer's menus, if the
//   pointer's entry has not).
// Prints, every goal an upper bound and ".qt" naming the Qt viewer's figure,
// NAME being --name (viewer_qt by default):
//     NAME/startup.time ratio R goal 0.85   ours over the Qt viewer's median
//     NAME/peak_memory ratio R goal 0.82
//     NAME/menu_opened/peak_memory ratio R  the same with both menus opened
//     NAME/menu_opened/peak_kib value K (and .qt)
//     NAME/still/frames value N goal 0
//     NAME/still/cpu_percent value V goal Q  (Q: the Qt viewer's)
//     NAME/still/frames.qt value N, NAME/still/cpu_percent.qt value Q
//     NAME/spinning/frames_per_second value V (and .qt)
//     NAME/spinning/cpu_percent value V (and .qt)
// With --no-size-goals the start-up and memory lines come without their
// goals, which stand on the small file. CPU is a share of one core. The
// medians and the raw figures go to standard error.
//
// usage: compare_qt [--runs=N] [--still-seconds=S] [--spin-seconds=S] [--name=NAME] [--no-size-goals]
//                   SCENE_VIEWER QT_VIEWER FILE

#include "ChildProcess.h"
#include "FirstFrame.h"
#include "Median.h"
#include "ProcessWatch.h"
#include "ScratchDirectory.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Both windows ask for 640 by 480 at 100, 100; this point lies inside the
// drawing area of both, the Qt viewer's decorations included.
constexpr int dragX = 420;
constexpr int dragY = 330;
constexpr double startupGoal = 0.85;
constexpr double memoryGoal = 0.82;

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "compare_qt: %s\n", message.c_str());
    std::exit(1);
}

void sleepSeconds(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// " goal G", or nothing when the goal is not shown.
std::string goalText(bool shown, double goal)
{
    char text[32] = "";
    if (shown) {
        std::snprintf(text, sizeof text, " goal %g", goal);
    }
    return text;
}

struct Side {
    const char* label;
    std::vector<std::string> command;
};

struct Watched {
    int stillFrames = 0;
    double stillCpuPercent = 0;
    double spinFramesPerSecond = 0;
    double spinCpuPercent = 0;
    long peakKilobytes = 0;
    // After its menu has been opened once as well.
    long menuPeakKilobytes = 0;
};

// A left drag through XTEST, to the right, let go while the pointer still
// moves, which sets an examiner viewer spinning.
void dragAndLetGo(Display* display)
{
    constexpr int steps = 8;
    constexpr int stepPixels = 12;
    XTestFakeMotionEvent(display, -1, dragX, dragY, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
    for (int step = 1; step <= steps; ++step) {
        sleepSeconds(0.015);
        XTestFakeMotionEvent(display, -1, dragX + step * stepPixels, dragY, CurrentTime);
        XFlush(display);
    }
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

// A right click through XTEST at the drag's point, which opens the viewer's
// pop-up menu (and makes it, in scene_viewer, if the pointer's entry has not
// made it yet); it stays open until the viewer is ended.
void openMenu(Display* display)
{
    XTestFakeMotionEvent(display, -1, dragX, dragY, CurrentTime);
    XTestFakeButtonEvent(display, 3, True, CurrentTime);
    XTestFakeButtonEvent(display, 3, False, CurrentTime);
    XFlush(display);
}

// Keeps the pointer off both windows, so that entering them draws nothing.
void parkPointer(Display* display)
{
    XTestFakeMotionEvent(display, -1, 0, 0, CurrentTime);
    XFlush(display);
}

Watched watch(const Side& side, Display* display, double stillSeconds, double spinSeconds,
              const ScratchDirectory& scratch)
{
    const std::string log = scratch.file(std::string("swaps-") + side.label);
    std::remove(log.c_str());
    parkPointer(display);
    ChildProcess child(side.command, {"LD_PRELOAD=" GLUTWIN_SWAP_LOG_SHIM, "GLUTWIN_BENCH_SWAP_LOG=" + log},
                       scratch.path());
    awaitFirstSwap(child, log, side.label);
    // Start-up is over once the frames that mapping and the first layout ask
    // for are drawn, which on a loaded machine may take a while.
    sleepSeconds(2);

    Watched figures;
    long long start = monotonicNanoseconds();
    double cpu = cpuNanoseconds(child.pid());
    sleepSeconds(stillSeconds);
    long long end = monotonicNanoseconds();
    figures.stillCpuPercent = 100.0 * (cpuNanoseconds(child.pid()) - cpu) / static_cast<double>(end - start);
    figures.stillFrames = swapsBetween(log, start, end);

    dragAndLetGo(display);
    // The drag's own frames are not the spin's.
    sleepSeconds(0.5);
    start = monotonicNanoseconds();
    cpu = cpuNanoseconds(child.pid());
    sleepSeconds(spinSeconds);
    end = monotonicNanoseconds();
    figures.spinCpuPercent = 100.0 * (cpuNanoseconds(child.pid()) - cpu) / static_cast<double>(end - start);
    figures.spinFramesPerSecond = swapsBetween(log, start, end) / (static_cast<double>(end - start) / 1e9);
    figures.peakKilobytes = peakMemoryKilobytes(child.pid());
    openMenu(display);
    // Time for the menu to be made and drawn, on a loaded machine too.
    sleepSeconds(1.5);
    figures.menuPeakKilobytes = peakMemoryKilobytes(child.pid());
    parkPointer(display);

    if (child.waitForExit(0)) {
        fail(std::string(side.label) + " ended while it was watched");
    }
    if (figures.spinFramesPerSecond == 0) {
        fail(std::string(side.label) + " did not spin after a drag let go while moving");
    }
    if (figures.peakKilobytes == 0) {
        fail("/proc does not tell the peak memory of " + std::string(side.label));
    }
    std::fprintf(stderr,
                 "viewer_qt: %s: still %d frames, %.3f%% CPU; spinning %.1f frames/s, %.1f%% CPU; peak %ld KiB, "
                 "%ld KiB with the menu opened\n",
                 side.label, figures.stillFrames, figures.stillCpuPercent, figures.spinFramesPerSecond,
                 figures.spinCpuPercent, figures.peakKilobytes, figures.menuPeakKilobytes);
    return figures;
}

}

int main(int argc, char** argv)
{
    int runs = 15;
    double stillSeconds = 10;
    double spinSeconds = 5;
    std::string name = "viewer_qt";
    bool sizeGoals = true;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0) {
            runs = std::atoi(argv[i] + 7);
        } else if (std::strncmp(argv[i], "--still-seconds=", 16) == 0) {
            stillSeconds = std::atof(argv[i] + 16);
        } else if (std::strncmp(argv[i], "--spin-seconds=", 15) == 0) {
            spinSeconds = std::atof(argv[i] + 15);
        } else if (std::strncmp(argv[i], "--name=", 7) == 0) {
            name = argv[i] + 7;
        } else if (std::strcmp(argv[i], "--no-size-goals") == 0) {
            sizeGoals = false;
        } else {
            paths.emplace_back(argv[i]);
        }
    }
    if (paths.size() != 3 || runs < 1 || stillSeconds <= 0 || spinSeconds <= 0) {
        std::fprintf(stderr,
                     "usage: compare_qt [--runs=N] [--still-seconds=S] [--spin-seconds=S] [--name=NAME] "
                     "[--no-size-goals] SCENE_VIEWER QT_VIEWER FILE\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        fail("cannot open the display");
    }
    const Side ours{"scene_viewer", {paths[0], paths[2]}};
    const Side qt{"qt_viewer", {paths[1], paths[2]}};
    const ScratchDirectory scratch;

    parkPointer(display);
    std::vector<double> ourTimes;
    std::vector<double> qtTimes;
    for (int run = 0; run < runs; ++run) {
        ourTimes.push_back(millisecondsToFirstFrame(ours.label, ours.command, scratch, FirstFrame::modelShown));
        qtTimes.push_back(millisecondsToFirstFrame(qt.label, qt.command, scratch, FirstFrame::modelShown));
    }
    std::fprintf(stderr, "%s/startup: median %.1f ms, Qt viewer %.1f ms, %d runs each\n", name.c_str(),
                 median(ourTimes), median(qtTimes), runs);

    const Watched mine = watch(ours, display, stillSeconds, spinSeconds, scratch);
    const Watched theirs = watch(qt, display, stillSeconds, spinSeconds, scratch);
    XCloseDisplay(display);

    const char* figure = name.c_str();
    std::printf("%s/startup.time ratio %.3f%s\n", figure, median(ourTimes) / median(qtTimes),
                goalText(sizeGoals, startupGoal).c_str());
    std::printf("%s/peak_memory ratio %.3f%s\n", figure,
                static_cast<double>(mine.peakKilobytes) / static_cast<double>(theirs.peakKilobytes),
                goalText(sizeGoals, memoryGoal).c_str());
    std::printf("%s/menu_opened/peak_memory ratio %.3f\n", figure,
                static_cast<double>(mine.menuPeakKilobytes) / static_cast<double>(theirs.menuPeakKilobytes));
    std::printf("%s/menu_opened/peak_kib value %ld\n", figure, mine.menuPeakKilobytes);
    std::printf("%s/menu_opened/peak_kib.qt value %ld\n", figure, theirs.menuPeakKilobytes);
    std::printf("%s/still/frames value %d goal 0\n", figure, mine.stillFrames);
    std::printf("%s/still/frames.qt value %d\n", figure, theirs.stillFrames);
    std::printf("%s/still/cpu_percent value %.3f goal %.3f\n", figure, mine.stillCpuPercent, theirs.stillCpuPercent);
    std::printf("%s/still/cpu_percent.qt value %.3f\n", figure, theirs.stillCpuPercent);
    std::printf("%s/spinning/frames_per_second value %.1f\n", figure, mine.spinFramesPerSecond);
    std::printf("%s/spinning/frames_per_second.qt value %.1f\n", figure, theirs.spinFramesPerSecond);
    std::printf("%s/spinning/cpu_percent value %.1f\n", figure, mine.spinCpuPercent);
    std::printf("%s/spinning/cpu_percent.qt value %.1f\n", figure, theirs.spinCpuPercent);
    return 0;
}
