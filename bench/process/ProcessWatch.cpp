#include "ProcessWatch.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

std::vector<long long> swapTimes(const std::string& log)
{
    std::vector<long long> times;
    std::ifstream in(log);
    for (long long time = 0; in >> time;) {
        times.push_back(time);
    }
    return times;
}

int swapsBetween(const std::string& log, long long start, long long end)
{
    int swaps = 0;
    for (const long long time : swapTimes(log)) {
        swaps += time > start && time <= end ? 1 : 0;
    }
    return swaps;
}

double cpuNanoseconds(pid_t pid)
{
    double total = 0;
    std::error_code error;
    for (const auto& thread : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
        double ran = 0;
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

long peakMemoryKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string field; status >> field;) {
        if (field == "VmHWM:") {
            long kilobytes = 0;
            status >> kilobytes;
            return kilobytes;
        }
    }
    return 0;
}
