#ifndef APPS_SCENE_VIEWER_SCENESCREENING_H
#define APPS_SCENE_VIEWER_SCENESCREENING_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Checks on a scene file's bytes before Coin reads them, for what would
// crash Coin's reader or the viewer's first frame, or keep it busy for
// minutes. The file is untrusted input: these are the limits of what the
// viewer shows.

// Coin reads and draws every level of nesting recursively, and the time of
// the first frame grows with the square of the depth: about 5 s in a
// release build at this depth, 10 s at half as much again.
inline constexpr int deepestNesting = 20000;

// Coin's name pool keeps names in blocks of 64 KiB and writes a longer name
// past the end of its block.
inline constexpr std::size_t longestName = 65000;

// What the scan saw of the file.
struct SceneScreening {
    // Why the viewer will not hand the file to Coin; empty when it may.
    std::string problem;
    // A binary Inventor file, whose bytes the scan cannot follow: only the
    // graph that Coin reads from it can be checked.
    bool binary = false;
};

// Reads the open file `descriptor` once from its start, decompressing gzip
// on the way, with a buffer of fixed size, and leaves its offset at the
// start. In ASCII Inventor and VRML files it counts the
// nesting of braces (outside comments and quoted strings), measures every
// word and number, and compares the vertex counts that QuadMesh,
// NurbsSurface and ElevationGrid ask for with what the file can hold.
// `passed`, when given, is told after each buffer how many of the file's
// own (compressed) bytes the scan has read.
SceneScreening screenSceneBytes(int descriptor, const std::function<void(std::uint64_t)>& passed = {});

// The nesting the viewer accepts on this process's main-thread stack:
// deepestNesting, or less on a stack too small for it.
int deepestNestingAllowed();

// The line's reason for a scene nested `depth` levels deep.
std::string nestingProblem(long depth);

#endif
