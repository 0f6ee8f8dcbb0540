// The peak memory of a program beside its floor, as whole processes on the
// display that DISPLAY names, started alternately, each opening FILE: each
// run is given the settle time after its first buffer swap, then its
// resident high-water mark (VmHWM) is read and it is ended. Prints
// "NAME ratio R", the program's median over its floor's; the medians
// themselves go to standard error.
//
// usage: bench_peak_memory [--runs=N] [--settle-seconds=S] NAME PROGRAM FLOOR FILE

#include "Median.h"
#include "ProcessWatch.h"
#include "ScratchDirectory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    int runs = 5;
    double settleSeconds = 2;
    std::vector<std::string> words;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0) {
            runs = std::atoi(argv[i] + 7);
        } else if (std::strncmp(argv[i], "--settle-seconds=", 17) == 0) {
            settleSeconds = std::atof(argv[i] + 17);
        } else {
            words.emplace_back(argv[i]);
        }
    }
    if (words.size() != 4 || runs < 1 || settleSeconds < 0) {
        std::fprintf(stderr, "usage: bench_peak_memory [--runs=N] [--settle-seconds=S] NAME PROGRAM FLOOR FILE\n");
        return 2;
    }
    const std::string& name = words[0];
    const std::vector<std::string> ours = {words[1], words[3]};
    const std::vector<std::string> floor = {words[2], words[3]};

    const ScratchDirectory scratch;
    std::vector<double> ourPeaks;
    std::vector<double> floorPeaks;
    for (int run = 0; run < runs; ++run) {
        ourPeaks.push_back(static_cast<double>(settledPeaks(words[1], ours, settleSeconds, scratch).working));
        floorPeaks.push_back(static_cast<double>(settledPeaks(words[2], floor, settleSeconds, scratch).working));
    }
    std::fprintf(stderr, "%s: median %.0f KiB, floor %.0f KiB, %d runs each\n", name.c_str(), median(ourPeaks),
                 median(floorPeaks), runs);
    std::printf("%s ratio %.4f\n", name.c_str(), median(ourPeaks) / median(floorPeaks));
    return 0;
}
