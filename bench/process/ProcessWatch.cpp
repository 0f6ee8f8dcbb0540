/*
 * Watches a running program from outside, through /proc and the log that a preloaded shim fills
 * with swap times. Nothing is cached: each call reads the log or /proc afresh, so callers can poll
 * while the child still runs. Figures for the working process first go through workingProcess,
 * which falls back to the given pid. settledPeaks runs the whole sequence: start, first swap,
 * settling time, reading.
 */
#include "ProcessWatch.h"

#include "ChildProcess.h"
#include "ScratchDirectory.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

std::vector<long long> swapTimes(const std::string& log)
{
    std::vector<long long> times;
    std::ifstream in(log);
    // A log not yet created gives an empty list, which awaitFirstSwap takes as no swap so far.
    for (long long time = 0; in >> time;) {
        times.push_back(time);
    }
    return times;
}

int swapsBetween(const std::string& log, long long start, long long end)
{
    int swaps = 0;
    for (const long long time : swapTimes(log)) {
        // With start 100 and end 200, swaps at 100, 150 and 200 count as 2, so adjoining spans
        // never share a swap.
        swaps += time > start && time <= end ? 1 : 0;
    }
    return swaps;
}

namespace {

double ownCpuNanoseconds(pid_t pid)
{
    double total = 0;
    std::error_code error;
    for (const auto& thread : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        double ran = 0;
        // A thread that ended since the listing has no file to read and is skipped.
        if (std::ifstream(thread.path() / "schedstat") >> ran) {
            total += ran;
        }
    }
    if (error) {
        std::fprintf(stderr, "bench: cannot read the threads of process %d from /proc\n", static_cast<int>(pid));
        std::exit(1);
    }
    return total;
}

std::filesystem::path executableOf(pid_t pid)
{
    std::error_code error;
    return std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
}

} // namespace

pid_t workingProcess(pid_t pid)
{
    const std::filesystem::path executable = executableOf(pid);
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    for (pid_t child = 0; children >> child;) {
        // An unreadable link gives an empty path; without the first test, two such paths would
        // match and an unrelated child would be chosen.
        if (!executable.empty() && executableOf(child) == executable) {
            return child;
        }
    }
    return pid;
}

double cpuNanoseconds(pid_t pid)
{
    const pid_t working = workingProcess(pid);
    return ownCpuNanoseconds(pid) + (working != pid ? ownCpuNanoseconds(working) : 0);
}

long peakMemoryKilobytes(pid_t pid)
{
    return ownPeakMemoryKilobytes(workingProcess(pid));
}

long ownPeakMemoryKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string field; status >> field;) {
        // The number follows its label as the next word: "VmHWM: 10240 kB" gives 10240.
        if (field == "VmHWM:") {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
    }
    return 0;
}

void awaitFirstSwap(ChildProcess& child, const std::string& log, const std::string& label)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (swapTimes(log).empty()) {
        // A timeout of 0 only polls.
        if (child.waitForExit(0)) {
            std::fprintf(stderr, "bench: %s ended before its first frame\n", label.c_str());
            std::exit(1);
        }
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "bench: %s drew no frame within a minute\n", label.c_str());
            std::exit(1);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

SettledPeaks settledPeaks(const std::string& label, const std::vector<std::string>& command, double settleSeconds,
                          const ScratchDirectory& scratch, const std::string& alsoPreloaded)
{
    const std::string log = scratch.file("swaps-settle");
    // Old swap times would end awaitFirstSwap at once, before this child had drawn.
    std::remove(log.c_str());
    const std::string preloaded = alsoPreloaded.empty() ? "" : " " + alsoPreloaded;
    ChildProcess child(command, {"LD_PRELOAD=" GLUTWIN_SWAP_LOG_SHIM + preloaded, "GLUTWIN_BENCH_SWAP_LOG=" + log},
                       scratch.path());
    awaitFirstSwap(child, log, label);
    std::this_thread::sleep_for(std::chrono::duration<double>(settleSeconds));
    const SettledPeaks peaks{peakMemoryKilobytes(child.pid()), ownPeakMemoryKilobytes(child.pid())};
    // Asked after the reading, this shows that the child was still running while its peaks were
    // read.
    if (child.waitForExit(0)) {
        std::fprintf(stderr, "bench: %s ended while it settled\n", label.c_str());
        std::exit(1);
    }
    if (peaks.working == 0 || peaks.started == 0) {
        std::fprintf(stderr, "bench: /proc does not tell the peak memory of %s\n", label.c_str());
        std::exit(1);
    }
    return peaks;
}
