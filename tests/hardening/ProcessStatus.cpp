#include "ProcessStatus.h"

#include <e2e/ProcessTree.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

std::string procFile(pid_t pid, const char* name)
{
    const std::string path = "/proc/" + std::to_string(pid) + "/" + name;
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return text.str();
}

double ownProcessorSeconds(pid_t pid)
{
    const std::string stat = procFile(pid, "stat");
    // The command name, in parentheses, may hold spaces; the fields after it
    // are plain numbers, utime and stime the 12th and 13th of them.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int index = 1; index <= 13 && fields >> field; ++index) {
        if (index >= 12) {
            ticks += std::stol(field);
        }
    }
    return static_cast<double>(ticks) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

} // namespace

long residentKilobytes(pid_t pid)
{
    pid = e2e::workingProcess(pid);
    std::istringstream status(procFile(pid, "status"));
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    throw std::runtime_error("no VmRSS for process " + std::to_string(pid));
}

double processorSeconds(pid_t pid)
{
    const pid_t working = e2e::workingProcess(pid);
    return ownProcessorSeconds(pid) + (working != pid ? ownProcessorSeconds(working) : 0);
}

bool waitUntilQuiet(pid_t pid, e2e::Milliseconds timeout, e2e::Milliseconds stretch)
{
    const double stretchSeconds = std::chrono::duration<double>(stretch).count();
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    double before = processorSeconds(pid);
    do {
        // Not a wait for the program: the stretch over which its use of the
        // processor is measured.
        std::this_thread::sleep_for(stretch);
        const double now = processorSeconds(pid);
        if (now - before < 0.5 * stretchSeconds) {
            return true;
        }
        before = now;
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}
