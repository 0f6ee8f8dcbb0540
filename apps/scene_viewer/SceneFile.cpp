/*
 * Turns a scene file into a referenced graph, or into the reason why there is none. The entry's
 * first bytes, size and path pick the reader: formats other than Coin's go to readModelFile, while
 * the rest are scanned by ScreenedBytes and read by Coin through ScreenedStream and GuardedInput.
 * The graph is then screened before the caller gets it. A stage that refuses returns at once with
 * `problem` set, so the later stages rely on the earlier ones.
 */
#include "SceneFile.h"

#include "CoinMessageCatch.h"
#include "GuardedInput.h"
#include "NodeFileOpen.h"
#include "SceneFileEntry.h"
#include "SceneGraphScreening.h"
#include "SceneShapeScreening.h"
#include "ScreenedBytes.h"
#include "ScreenedStream.h"
#include "TerminalText.h"
#include "import/ModelFile.h"
#include "import/ModelFormat.h"

#include <Inventor/SoDB.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <utility>

SceneFileRead readSceneFile(const std::string& path, const ReadCount& counted)
{
    return readSceneFile(SceneFileEntry(path), path, counted);
}

SceneFileRead readSceneFile(SceneFileEntry entry, const std::string& path, const ReadCount& counted)
{
    SceneFileRead result;
    // Recorded before the first check, since a reload watches these paths even when there is no
    // scene.
    result.paths.push_back(path);
    result.problem = entry.problem();
    if (!result.problem.empty()) {
        return result;
    }
    const std::uint64_t size = entry.size();
    char head[512];
    // pread leaves the offset alone, and a failed read (-1) becomes an empty view below instead of
    // a huge length.
    const ssize_t headSize = pread(entry.descriptor(), head, sizeof head, 0);
    const ModelFormat format = modelFormatOf(
        std::string_view(head, headSize > 0 ? static_cast<std::size_t>(headSize) : 0), size, path);
    if (format != ModelFormat::coin) {
        return readModelFile(entry, path, format, counted);
    }
    const auto countedIn = [&counted, size](ReadPass pass) {
        return [&counted, size, pass](std::uint64_t done) {
            // Calling an empty std::function throws, so a missing `counted` is skipped.
            if (counted) {
                counted(pass, done, size);
            }
        };
    };
    ScreenedBytes bytes(entry.descriptor(), countedIn(ReadPass::checking));
    result.problem = bytes.openProblem();
    if (!result.problem.empty()) {
        return result;
    }
    const bool gzipped = entry.gzipped();
    // Made before the input, which must not outlive it.
    const ScreenedStream stream(bytes, countedIn(ReadPass::reading));
    if (stream.stream() == nullptr) {
        result.problem = std::string("cannot be read: ") + std::strerror(errno);
        return result;
    }
    GuardedInput input(std::move(entry), path, stream.stream(), bytes);
    // Declared after the input that its lambda refers to, so that it is destroyed first.
    CoinMessageCatch messages([&input](const std::string& coinName) { return input.nameOf(coinName); });
    if (!input.isValidFile()) {
        result.problem = bytes.finish();
        if (result.problem.empty()) {
            result.problem = gzipped ? "is compressed with gzip but holds no Inventor or VRML file that Coin can read"
                                     : unknownFormatProblem(path);
        }
        return result;
    }
    openFilesThatNodesName();
    result.root = SoDB::readAll(&input);
    input.finish();
    // Added before the problem is looked at, so that a read refused over an included file still
    // tells its paths.
    result.paths.insert(result.paths.end(), input.pathsLookedAt().begin(), input.pathsLookedAt().end());
    result.includedFiles = input.includedFiles();
    // What Coin read of the file failed no check, but the checks of what
    // it left unread (or of what it was refused) have the last word.
    result.problem = input.problem().empty() ? bytes.finish() : input.problem();
    if (!result.problem.empty()) {
        // What was read holds no reference yet: one taken and given back
        // destroys it.
        if (result.root != nullptr) {
            result.root->ref();
            result.root->unref();
            result.root = nullptr;
        }
        return result;
    }
    if (result.root == nullptr) {
        result.problem = messages.first().empty() ? "cannot be read" : "cannot be read: " + messages.first();
        return result;
    }
    result.root->ref();
    std::string graphProblem = screenSceneGraph(result.root);
    if (graphProblem.empty()) {
        // Runs only on a graph that screenSceneGraph found free of loops and not too deep.
        graphProblem = screenSceneShapes(result.root).problem;
    }
    if (!graphProblem.empty()) {
        result.root->unref();
        result.root = nullptr;
        result.problem = graphProblem;
        return result;
    }
    // A complaint here comes with a scene, so callers must tell failure by a null root, not by
    // this text.
    result.problem = messages.first();
    return result;
}

std::string sceneFileMessage(const std::string& programName, const std::string& path, const std::string& problem)
{
    return escapedForTerminal(programName) + ": " + escapedForTerminal(path) + ": " + escapedForTerminal(problem);
}
