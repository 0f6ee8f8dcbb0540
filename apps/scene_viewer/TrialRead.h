#ifndef APPS_SCENE_VIEWER_TRIALREAD_H
#define APPS_SCENE_VIEWER_TRIALREAD_H

#include "SceneFile.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class SceneFileEntry;

// What reading a scene file in a child process of its own came to: the
// child reads and checks it as readSceneFile does and ends, so that a file
// whose read crashes Coin, hangs it or exhausts the memory ends only the
// child. Nothing of X or GL is touched there.
struct TrialRead {
    enum class Outcome {
        // readSceneFile gave a scene.
        readable,
        // readSceneFile gave no scene; `problem` says why.
        refused,
        // The child crashed, stalled (no progress for stallSeconds, see
        // Supervision.h) or ran out of memory; `problem` says which, or is
        // empty when the child has said it itself (a memory shortage).
        failed,
    };
    Outcome outcome = Outcome::failed;
    // readSceneFile's problem: why there is no scene, or the complaint about
    // a file that still read.
    std::string problem;
    // The paths the read looked at (SceneFileRead::paths); empty when it
    // failed.
    std::vector<std::string> paths;
    // The included files as the read found them (SceneFileRead::includedFiles).
    std::vector<std::string> includedFiles;
};

// How a save is read: at most `megabytes` for reading and checking it
// (ReadingMemoryLimit.h), and the line that ends the process that goes past
// them.
struct SaveLimits {
    std::uint64_t megabytes;
    std::string shortageLine;
};

// Reads `saved`, the scene file known as `path`, as readSceneFile does, in
// a child forked for it under `limits`, and waits for it. Call from the
// thread that uses Coin; the child uses only that thread's state.
TrialRead readInChild(const SceneFileEntry& saved, const std::string& path, const SaveLimits& limits);

// What reading a save for the window came to: a read in a child first
// (readInChild), then, when that gave a scene, the same read here.
struct SaveRead {
    // The trial crashed, stalled or ran out of memory, the save is larger
    // than the limit, or its included files changed each time it was read:
    // the scene's problem says which, or is empty when the child has said
    // it itself.
    bool failed = false;
    SceneFileRead scene;
};

// Reads the save at `path` twice from the same bytes: they are read once
// into memory (SceneFileEntry::copiedToMemory), the trial and the read here
// both read that copy, and the read here is kept only when it found every
// included file as the trial did; when it did not, the whole is tried again,
// a few times, before the save is given up with its line. A save larger
// than the limit allows is not copied. `betweenReads`, when given, runs
// after each trial that gave a scene, before the read here.
SaveRead readSave(const std::string& path, const SaveLimits& limits, const std::function<void()>& betweenReads = {});

#endif
