#ifndef APPS_SCENE_VIEWER_TRIALREAD_H
#define APPS_SCENE_VIEWER_TRIALREAD_H

#include <string>
#include <vector>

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
};

// Reads `path` as readSceneFile does, in a child forked for it, and waits
// for it. Call from the thread that uses Coin; the child uses only that
// thread's state.
TrialRead readInChild(const std::string& path);

#endif
