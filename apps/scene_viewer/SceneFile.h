#ifndef APPS_SCENE_VIEWER_SCENEFILE_H
#define APPS_SCENE_VIEWER_SCENEFILE_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class SceneFileEntry;
class SoSeparator;

// The two passes over a scene file's bytes: the viewer's own scan of them
// (SceneScreening.h), then Coin's read.
enum class ReadPass { checking, reading };

// Told, during a pass, that `done` of the scene file's `size` bytes have
// been read; never fewer than the time before in the same pass.
using ReadCount = std::function<void(ReadPass pass, std::uint64_t done, std::uint64_t size)>;

// What reading a scene file gave: the scene, or no scene and why not.
struct SceneFileRead {
    // Referenced once when not null; the caller owns that reference.
    SoSeparator* root = nullptr;
    // Why there is no scene ("no such file", "is empty", ...), or, with a
    // scene, the first complaint of Inventor's reader about a file it still
    // read (trailing bytes, for example); empty for a clean read.
    std::string problem;
    // The paths the read looked at, whatever came of it: the file's own,
    // then every path where an included file was looked for.
    std::vector<std::string> paths;
    // Each included file that was opened, as it was read
    // (GuardedInput::includedFiles).
    std::vector<std::string> includedFiles;
};

// Reads any file that Coin reads: Inventor (ASCII or binary), VRML 1.0 and
// 2.0, each possibly gzip-compressed. The name is opened as typed, never
// through Inventor's search list; every file that the scene includes is
// checked as this one is, and the first that fails ends the read. A file that
// the viewer cannot show safely (see SceneScreening.h, SceneGraphScreening.h
// and SceneShapeScreening.h) is refused with its reason, its graph freed.
// Coin's own reports are caught while it reads and folded into `problem`, so
// that a failure reaches the user as one line. `counted`, when given, follows
// both passes over the scene file itself (not the files it includes). Call
// after Inventor is initialised, and after nameCoinsRuntimeLibraries for
// included compressed files and textures.
// A model in a format that assimp reads (ModelFormat.h: told by its content,
// else its extension) is read by readModelFile instead, under the same
// rules; a file that no reader takes is refused with unknownFormatProblem.
SceneFileRead readSceneFile(const std::string& path, const ReadCount& counted = {});

// The same for the scene file open as `entry` (which may be its copy in
// memory, SceneFileEntry::copiedToMemory), known to the user as `path`.
SceneFileRead readSceneFile(SceneFileEntry entry, const std::string& path, const ReadCount& counted = {});

// The line that reports `problem` for the file typed as `path`, headed by the
// program's name as programName() gives it, with the control characters of
// all three escaped.
std::string sceneFileMessage(const std::string& programName, const std::string& path, const std::string& problem);

#endif
