// What the viewer's read of a scene file costs beside Coin's own read of it,
// in this process: Coin alone (SoDB::readAll of an SoInput that opens the
// file), the viewer's read (readSceneFile: the scan of the bytes as Coin
// reads them through the screened stream, the guarded input, then the checks
// of the graph and of its meaning), and those checks alone, run again on the
// graph the viewer read. The three are timed alternately, one read a sample.
// Prints for each file NAME, without a goal:
//     reading/NAME/viewer.time ratio R    the viewer's read over Coin's
//     reading/NAME/screened.time ratio R  the same without the checks of the
//                                         graph and of its meaning: the
//                                         screened stream and the guarded
//                                         input, over Coin's read
//     reading/NAME/checks.time ratio R    the checks alone over Coin's read
//     reading/NAME/milliseconds value T   Coin's read
// The medians go to standard error.
//
// usage: bench_reading [--runs=N] NAME=FILE...

#include "CoinLibraries.h"
#include "Median.h"
#include "SceneFile.h"
#include "SceneGraphScreening.h"
#include "SceneShapeScreening.h"

#include <glutwin/GlutMaster.h>

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/nodes/SoSeparator.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "bench_reading: %s\n", message.c_str());
    std::exit(1);
}

template <typename Work>
double millisecondsOf(const Work& work)
{
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void readByCoin(const std::string& path)
{
    SoInput input;
    if (!input.openFile(path.c_str())) {
        fail("Coin cannot open " + path);
    }
    SoSeparator* root = SoDB::readAll(&input);
    if (root == nullptr) {
        fail("Coin cannot read " + path);
    }
    root->ref();
    root->unref();
}

void readByTheViewer(const std::string& path)
{
    const SceneFileRead scene = readSceneFile(path);
    if (scene.root == nullptr) {
        fail(path + ": " + scene.problem);
    }
    scene.root->unref();
}

} // namespace

int main(int argc, char** argv)
{
    int runs = 31;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0) {
            runs = std::atoi(argv[i] + 7);
        } else {
            files.emplace_back(argv[i]);
        }
    }
    if (files.empty() || runs < 1) {
        fail("usage: bench_reading [--runs=N] NAME=FILE...");
    }
    // As the viewer starts Coin.
    nameCoinsRuntimeLibraries();
    GlutMaster::initInventor();
    for (const std::string& file : files) {
        const std::size_t equals = file.find('=');
        if (equals == std::string::npos) {
            fail("a file is given as NAME=FILE, not " + file);
        }
        const std::string name = "reading/" + file.substr(0, equals);
        const std::string path = file.substr(equals + 1);
        const SceneFileRead checked = readSceneFile(path);
        if (checked.root == nullptr) {
            fail(path + ": " + checked.problem);
        }
        std::vector<double> coin;
        std::vector<double> viewer;
        std::vector<double> checks;
        for (int run = 0; run < runs; ++run) {
            coin.push_back(millisecondsOf([&] { readByCoin(path); }));
            viewer.push_back(millisecondsOf([&] { readByTheViewer(path); }));
            checks.push_back(millisecondsOf([&] {
                if (!screenSceneGraph(checked.root).empty() || !screenSceneShapes(checked.root).problem.empty()) {
                    fail(path + " fails the checks the second time");
                }
            }));
        }
        checked.root->unref();
        const double coinMedian = median(coin);
        const double viewerMedian = median(viewer);
        const double checksMedian = median(checks);
        std::fprintf(stderr, "%s: Coin %.2f ms, the viewer %.2f ms, its checks %.2f ms, %d runs each\n", name.c_str(),
                     coinMedian, viewerMedian, checksMedian, runs);
        std::printf("%s/viewer.time ratio %.3f\n", name.c_str(), viewerMedian / coinMedian);
        std::printf("%s/screened.time ratio %.3f\n", name.c_str(), (viewerMedian - checksMedian) / coinMedian);
        std::printf("%s/checks.time ratio %.3f\n", name.c_str(), checksMedian / coinMedian);
        std::printf("%s/milliseconds value %.2f\n", name.c_str(), coinMedian);
        std::fflush(stdout);
    }
    return 0;
}
