#ifndef TESTS_FUZZ_SCENEBYTESTARGET_H
#define TESTS_FUZZ_SCENEBYTESTARGET_H

#include <cstddef>
#include <cstdint>
#include <string>

// The path that a scene file's bytes take through `scene_viewer --info`, from
// the bytes to a checked graph and its summary line, with no window, no GL
// and no display: the one function that the fuzzer (fuzz_scene_file.cpp) and
// its replay (replay_scene_files.cpp) run on every input. The bytes become a
// file in a folder of the target's own, which holds nothing else, and
// readSceneFile reads it by its path as the viewer reads a file typed:
// opening and screening it, Coin's read, the checks of the graph and of its
// shapes, and then either the summary line, counted with Coin's reports
// relayed as the viewer relays them, or the line that refuses the file. A
// line that breaks the one-line rule, or a progress count that goes
// backwards, aborts.
//
// Inventor also looks for included files in the working folder: run the
// target from an empty one, so that an input finds the same files wherever
// it runs.
class SceneBytesTarget {
public:
    // Initialises Inventor as the viewer does, and makes the folder under
    // TMPDIR, or /tmp; throws std::runtime_error when it cannot.
    SceneBytesTarget();
    // Removes the folder.
    ~SceneBytesTarget();
    SceneBytesTarget(const SceneBytesTarget&) = delete;
    SceneBytesTarget& operator=(const SceneBytesTarget&) = delete;

    // Reads the `size` bytes at `data` as a scene file; true when they gave
    // a graph, false when the file was refused.
    bool run(const std::uint8_t* data, std::size_t size);

private:
    std::string folder_;
    std::string file_;
};

#endif
