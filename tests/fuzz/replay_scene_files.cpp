// Replays scene files through the fuzz target's function (SceneBytesTarget.h)
// without libFuzzer, so that any build can run what the fuzzer found: each
// file in a process of its own, under a time limit. Reports every file that
// crashed, ended with a sanitizer's report or ran over the limit, then one
// summary line; exits with 1 when any did, 2 on a wrong command line.
//
// Usage: replay_scene_files [--all-read] [--seconds-per-file N] PATH...
// A folder stands for the files in it (not those whose names start with a
// dot), in the order of their names. --all-read also fails a file that did
// not give a graph: seeds that the viewer refuses would fuzz only its scan.

#include "SceneBytesTarget.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct Replay {
    bool allRead = false;
    unsigned secondsPerFile = 20;
    std::vector<std::string> files;
};

void usage(const char* problem)
{
    std::fprintf(stderr,
                 "replay_scene_files: %s\nusage: replay_scene_files [--all-read] [--seconds-per-file N] PATH...\n",
                 problem);
    std::exit(2);
}

void addFiles(const std::string& path, std::vector<std::string>& files)
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_directory(path, error)) {
        if (!fs::is_regular_file(path, error)) {
            usage(("no such file or folder: " + path).c_str());
        }
        files.push_back(path);
        return;
    }
    std::vector<std::string> inFolder;
    for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
        if (entry.is_regular_file() && entry.path().filename().string().front() != '.') {
            inFolder.push_back(entry.path().string());
        }
    }
    std::sort(inFolder.begin(), inFolder.end());
    files.insert(files.end(), inFolder.begin(), inFolder.end());
}

Replay readCommandLine(int argc, char** argv)
{
    if (argc < 2) {
        usage("no file to replay");
    }
    Replay replay;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--all-read") {
            replay.allRead = true;
        } else if (argument == "--seconds-per-file") {
            const long seconds = i + 1 < argc ? std::strtol(argv[++i], nullptr, 10) : 0;
            if (seconds < 1 || seconds > 3600) {
                usage("--seconds-per-file takes a number of seconds from 1 to 3600");
            }
            replay.secondsPerFile = static_cast<unsigned>(seconds);
        } else {
            addFiles(argument, replay.files);
        }
    }
    return replay;
}

// What a file's process told through its pipe: whether the file gave a graph.
enum class Outcome : char { read = 'r', refused = 'f' };

[[noreturn]] void replayInChild(SceneBytesTarget& target, const std::string& file, unsigned seconds, int report)
{
    // The default action of SIGALRM ends the process, which is what the
    // parent reads as a hang.
    alarm(seconds);
    std::ifstream stream(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    const bool gaveGraph = target.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    const char outcome = static_cast<char>(gaveGraph ? Outcome::read : Outcome::refused);
    if (write(report, &outcome, 1) != 1) {
        std::_Exit(3);
    }
    // exit, not _exit: the leak check runs at exit.
    std::exit(0);
}

// Empty when the file's process ended well; else what went wrong.
std::string replayed(SceneBytesTarget& target, const std::string& file, const Replay& replay, bool& gaveGraph)
{
    int ends[2];
    if (pipe(ends) != 0) {
        return std::string("cannot make a pipe: ") + std::strerror(errno);
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        return std::string("cannot start a process: ") + std::strerror(errno);
    }
    if (child == 0) {
        close(ends[0]);
        replayInChild(target, file, replay.secondsPerFile, ends[1]);
    }
    close(ends[1]);
    char outcome = 0;
    const bool told = read(ends[0], &outcome, 1) == 1;
    close(ends[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    gaveGraph = told && outcome == static_cast<char>(Outcome::read);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM) {
        return "still running after " + std::to_string(replay.secondsPerFile) + " s (a hang)";
    }
    if (WIFSIGNALED(status)) {
        return "crashed: killed by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status))
            + ")";
    }
    if (WEXITSTATUS(status) != 0 || !told) {
        return "ended with status " + std::to_string(WEXITSTATUS(status))
            + " (a sanitizer's report or a failed check, above)";
    }
    if (replay.allRead && !gaveGraph) {
        return "gave no graph: the viewer refuses it";
    }
    return "";
}

int replayAll(const Replay& replay)
{
    SceneBytesTarget target;
    std::size_t graphs = 0;
    std::size_t refused = 0;
    std::size_t failed = 0;
    for (const std::string& file : replay.files) {
        bool gaveGraph = false;
        const std::string failure = replayed(target, file, replay, gaveGraph);
        if (!failure.empty()) {
            std::fprintf(stderr, "replay_scene_files: %s: %s\n", file.c_str(), failure.c_str());
            ++failed;
        } else {
            ++(gaveGraph ? graphs : refused);
        }
    }
    std::printf("replay_scene_files: %zu files: %zu gave a graph, %zu were refused, %zu failed\n", replay.files.size(),
                graphs, refused, failed);
    return failed == 0 ? 0 : 1;
}

} // namespace

// On the main thread, with the stack it has, as the fuzzer reads: the
// viewer's nesting limits follow it. A child forked from another thread
// would have none of the main thread's memory reachable for the leak check.
int main(int argc, char** argv)
{
    return replayAll(readCommandLine(argc, argv));
}
