/*
 * Turns one input's bytes into a scene file, reads that file back as a scene, and aborts when a
 * printed line or the progress count breaks its rule. The constructor prepares Inventor and a
 * private folder; run() then overwrites the same file for each input, so two runs of one target
 * must not overlap. What the relay writes is gathered in memory and checked only after the relay
 * is gone and the stream is closed.
 */
#include "SceneBytesTarget.h"

#include <CoinLibraries.h>
#include <CoinMessageRelay.h>
#include <SceneFile.h>
#include <SceneSummary.h>
#include <glutwin/GlutMaster.h>

#include <Inventor/nodes/SoSeparator.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace {

// Ends by SIGABRT and not by an exit status, so that a broken rule counts as a crash for the
// fuzzer and the replay alike.
[[noreturn]] void fault(const std::string& what)
{
    std::fprintf(stderr, "SceneBytesTarget: %s\n", what.c_str());
    std::abort();
}

// What TerminalText.h promises of every line the viewer prints: no C0
// control, no DEL, and no C1 control written in UTF-8.
void checkOneLine(const std::string& line)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<unsigned char>(line[i]);
        // The bytes c2 9b are U+009B, a C1 control; c2 a9 is a printable sign and passes. The size
        // test keeps a c2 at the very end from reading past the line.
        const bool c1 = byte == 0xc2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) >= 0x80
            && static_cast<unsigned char>(line[i + 1]) <= 0x9f;
        if (byte < 0x20 || byte == 0x7f || c1) {
            // Only the part before it, which is safe to print.
            fault("the control character " + std::to_string(byte) + " is not escaped after \"" + line.substr(0, i)
                  + "\"");
        }
    }
}

// Each line of what the relay wrote.
void checkRelayedLines(const std::string& text)
{
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            fault("a relayed line has no end: \"" + text.substr(start) + "\"");
        }
        checkOneLine(text.substr(start, end - start));
        start = end + 1;
    }
}

void writeAll(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        fault("cannot write " + path + ": " + std::strerror(errno));
    }
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = write(descriptor, data + done, size - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A write of 0 bytes counts as a failure too, or the loop could go on without end.
        if (written <= 0) {
            fault("cannot write " + path + ": " + std::strerror(errno));
        }
        done += static_cast<std::size_t>(written);
    }
    close(descriptor);
}

} // namespace

SceneBytesTarget::SceneBytesTarget()
{
    nameCoinsRuntimeLibraries();
    GlutMaster::initInventor();
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp")
        + "/glutwin-fuzz-XXXXXX";
    // mkdtemp replaces the six X in place, so the pattern must be writable, and afterwards it
    // holds the folder's real name.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a folder " + pattern + ": " + std::strerror(errno));
    }
    folder_ = pattern;
    file_ = folder_ + "/scene.iv";
}

SceneBytesTarget::~SceneBytesTarget()
{
    unlink(file_.c_str());
    rmdir(folder_.c_str());
}

bool SceneBytesTarget::run(const std::uint8_t* data, std::size_t size)
{
    writeAll(file_, data, size);
    // The terminal of the relay, which main() holds while it reads and
    // counts: Coin's reports outside the read go through it.
    char* relayed = nullptr;
    std::size_t relayedSize = 0;
    std::FILE* terminal = open_memstream(&relayed, &relayedSize);
    if (terminal == nullptr) {
        fault(std::string("cannot gather the relayed lines: ") + std::strerror(errno));
    }
    bool gaveGraph = false;
    {
        // The block ends the relay's life before the stream it was given is closed.
        CoinMessageRelay coinMessages("scene_viewer", file_, terminal);
        ReadPass lastPass = ReadPass::checking;
        std::uint64_t lastDone = 0;
        const auto counted = [&lastPass, &lastDone](ReadPass pass, std::uint64_t done, std::uint64_t) {
            // Counts are compared only within one pass: a new pass may start again from a lower
            // one.
            if (pass == lastPass && done < lastDone) {
                fault("the progress count went back from " + std::to_string(lastDone) + " to " + std::to_string(done));
            }
            lastPass = pass;
            lastDone = done;
        };
        const SceneFileRead scene = readSceneFile(file_, counted);
        if (!scene.problem.empty()) {
            checkOneLine(sceneFileMessage("scene_viewer", file_, scene.problem));
        }
        if (scene.root != nullptr) {
            checkOneLine(sceneSummary(file_, scene.root));
            scene.root->unref();
            gaveGraph = true;
        }
    }
    // Sets relayed and relayedSize.
    if (std::fclose(terminal) != 0) {
        fault(std::string("cannot gather the relayed lines: ") + std::strerror(errno));
    }
    // The size bounds the text, not a NUL, so that a NUL among the relayed bytes still reaches the
    // check.
    const std::string lines(relayed, relayedSize);
    std::free(relayed);
    checkRelayedLines(lines);
    return gaveGraph;
}
