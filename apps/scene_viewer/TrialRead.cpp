/*
 * Tries a scene file in a forked child before reading it in this process. The child sends progress
 * bytes and then its result through a pipe; readInChild collects them until the pipe ends, or
 * kills the child once nothing has come for stallSeconds. The result is one text: a byte for scene
 * or no scene, the problem, then fields that each start with a null byte and a letter for their
 * kind. readSave makes the second read only after a trial that gave a scene, and compares the
 * included files of both.
 */
#include "TrialRead.h"

#include "ReadingMemoryLimit.h"
#include "SceneFile.h"
#include "SceneFileEntry.h"
#include "Supervision.h"
#include "WholeWrite.h"

#include <Inventor/nodes/SoSeparator.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

// Before the result, the child sends this for each stretch of progress; the
// result starts with one of the other two.
constexpr char progressByte = 'p';
// Neither result byte may equal progressByte, because the parent finds the result by skipping the
// leading progress bytes.
constexpr char sceneByte = 's';
constexpr char noSceneByte = 'n';
// What each field after the problem holds.
constexpr char pathField = 'p';
constexpr char includedFileField = 'i';
constexpr auto betweenProgressReports = std::chrono::milliseconds(100);

[[noreturn]] void readAndReport(const SceneFileEntry& saved, const std::string& path, const SaveLimits& limits,
                                int result)
{
    closeSupervisionReports();
    // The window's process may end while its trial reads.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    Clock::time_point lastProgress;
    const ReadingMemoryLimit limit(limits.megabytes, limits.shortageLine);
    // What the reader counts is ignored: being called at all is the progress.
    const SceneFileRead scene = readSceneFile(saved.duplicate(), path, [&](ReadPass, std::uint64_t, std::uint64_t) {
        const Clock::time_point now = Clock::now();
        if (now - lastProgress >= betweenProgressReports) {
            lastProgress = now;
            writeWhole(result, std::string(1, progressByte));
        }
    });
    std::string text(1, scene.root != nullptr ? sceneByte : noSceneByte);
    text += scene.problem;
    for (const std::string& looked : scene.paths) {
        // The brackets matter: '\0' + pathField alone would add two characters as integers. A
        // scene without a problem, read from a.iv, is sent as s, null, pa.iv.
        text += '\0' + (pathField + looked);
    }
    for (const std::string& included : scene.includedFiles) {
        text += '\0' + (includedFileField + included);
    }
    writeWhole(result, text);
    // Neither the graph nor the exit handlers: the window's process owns
    // all of that.
    ::_exit(0);
}

TrialRead failed(std::string problem)
{
    // The outcome stays at its default, failed.
    TrialRead trial;
    trial.problem = std::move(problem);
    return trial;
}

int waitFor(pid_t child)
{
    int status = 0;
    // A signal to this process can interrupt the wait, so it is taken up again; after any other
    // error the status stays 0, which reads as a normal end.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

} // namespace

TrialRead readInChild(const SceneFileEntry& saved, const std::string& path, const SaveLimits& limits)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) {
        return failed("cannot start reading it (" + std::string(std::strerror(errno)) + ")");
    }
    const pid_t child = fork();
    // Each side closes the end it does not use. A write end still open in the parent would keep
    // its read from ever seeing the end of the pipe.
    if (child == 0) {
        ::close(ends[0]);
        readAndReport(saved, path, limits, ends[1]);
    }
    ::close(ends[1]);
    if (child < 0) {
        ::close(ends[0]);
        return failed("cannot start reading it (" + std::string(std::strerror(errno)) + ")");
    }
    std::string received;
    auto deadline = Clock::now() + std::chrono::seconds(stallSeconds);
    for (;;) {
        pollfd watch{ends[0], POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Held at 0 or more, since a negative timeout makes poll wait for ever.
        const int ready = poll(&watch, 1, static_cast<int>(std::max<long long>(0, left.count())));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready == 0) {
            ::kill(child, SIGKILL);
            // Collected after the kill too, or it would stay as a zombie.
            waitFor(child);
            ::close(ends[0]);
            return failed(stalledIn(WorkPhase::reading));
        }
        char bytes[4096];
        const ssize_t count = ::read(ends[0], bytes, sizeof bytes);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;
        }
        received.append(bytes, static_cast<std::size_t>(count));
        // Any bytes start the full time again, so the limit is on silence, not on the length of
        // the read.
        deadline = Clock::now() + std::chrono::seconds(stallSeconds);
    }
    ::close(ends[0]);
    const int status = waitFor(child);
    // Looked at before the bytes: a child ended by a signal may have sent progress already.
    if (WIFSIGNALED(status)) {
        return failed(crashedIn(WorkPhase::reading, WTERMSIG(status)));
    }
    const std::size_t start = received.find_first_not_of(progressByte);
    if (start == std::string::npos) {
        // Ended without a result: the memory shortage's line is out.
        return failed("");
    }
    TrialRead trial;
    trial.outcome = received[start] == sceneByte ? TrialRead::Outcome::readable : TrialRead::Outcome::refused;
    std::size_t field = start + 1;
    std::size_t end = received.find('\0', field);
    // For "pps", null, "pa.iv": start is 2, field and end are both 3, so the problem is empty; the
    // loop then takes field 4, whose letter p sends a.iv to the paths.
    trial.problem = received.substr(field, end == std::string::npos ? std::string::npos : end - field);
    while (end != std::string::npos) {
        field = end + 1;
        end = received.find('\0', field);
        const std::string value = received.substr(field + 1,
                                                  end == std::string::npos ? std::string::npos : end - field - 1);
        (received[field] == pathField ? trial.paths : trial.includedFiles).push_back(value);
    }
    return trial;
}

SaveRead readSave(const std::string& path, const SaveLimits& limits, const std::function<void()>& betweenReads)
{
    // A save that changes its included files while it is read is tried again;
    // one that keeps changing them is a download or a build still at work,
    // whose next change is read again anyway.
    constexpr int tries = 3;
    SaveRead save;
    for (int round = 0; round < tries; ++round) {
        save = SaveRead();
        const SceneFileEntry entry(path);
        // Set before the checks, so that a save given up early still names its own path.
        save.scene.paths = {path};
        save.scene.problem = entry.problem();
        if (!save.scene.problem.empty()) {
            return save;
        }
        // Megabytes to bytes: 512 gives 536870912.
        if (entry.size() > (limits.megabytes << 20)) {
            save.failed = true;
            save.scene.problem = readingNeedsMore(limits.megabytes);
            return save;
        }
        // From here the save's own bytes are fixed, so between the two reads only the files it
        // includes can change.
        const SceneFileEntry saved = entry.copiedToMemory();
        save.scene.problem = saved.problem();
        if (!save.scene.problem.empty()) {
            return save;
        }
        const TrialRead trial = readInChild(saved, path, limits);
        save.scene.problem = trial.problem;
        save.scene.paths = trial.paths;
        if (trial.outcome != TrialRead::Outcome::readable) {
            // A refused save is not a failed one: its read ended properly, without a scene.
            save.failed = trial.outcome == TrialRead::Outcome::failed;
            return save;
        }
        if (betweenReads) {
            betweenReads();
        }
        save.scene = readSceneFile(saved.duplicate(), path);
        // Compared entry by entry, in order. The root plays no part: a read here that gave none is
        // returned as well when the lists agree.
        if (save.scene.includedFiles == trial.includedFiles) {
            return save;
        }
        if (save.scene.root != nullptr) {
            // The reference is let go by hand, as the fresh SaveRead of the next round would only
            // forget the pointer; null keeps the last round from returning a released scene.
            save.scene.root->unref();
            save.scene.root = nullptr;
        }
    }
    save.failed = true;
    save.scene.problem = "the files it includes changed each time it was read";
    return save;
}
