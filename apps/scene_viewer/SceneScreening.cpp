#include "SceneScreening.h"

#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

// Pairs of fields whose values multiply into the vertices that one node
// needs; Coin allocates for, or loops over, all of them even when the file
// gives far fewer.
struct VertexGrid {
    const char* node;
    std::string_view first;
    std::string_view second;
};

constexpr VertexGrid vertexGrids[] = {
    {"QuadMesh", "verticesPerColumn", "verticesPerRow"},
    {"NurbsSurface", "numUControlPoints", "numVControlPoints"},
    {"NurbsSurface", "numSControlPoints", "numTControlPoints"},
    {"ElevationGrid", "xDimension", "zDimension"},
};
constexpr std::size_t gridCount = sizeof(vertexGrids) / sizeof(vertexGrids[0]);

// Enough of a word to tell the field names above and a count apart.
constexpr std::size_t keptWordBytes = 32;

// Coin's reader and renderer use at most this much of the stack a level
// (about 720 bytes in a release build, more under the sanitizers).
constexpr std::size_t stackBytesPerLevel = 2048;

// The byte-by-byte state of the scan: one pass, a fixed amount of memory.
class ByteScan {
public:
    void feed(const char* bytes, std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            take(bytes[i]);
        }
        bytesSeen_ += count;
    }

    std::string problem(int deepestAllowed)
    {
        endWord();
        if (deepest_ > deepestAllowed) {
            return nestingProblem(deepest_);
        }
        if (longestWord_ > longestName) {
            return "holds a name or number of " + std::to_string(longestWord_) + " bytes; the viewer reads at most "
                + std::to_string(longestName);
        }
        // A vertex takes at least one byte of the file.
        if (largestGrid_ > bytesSeen_) {
            return "asks for " + std::to_string(largestGrid_) + " vertices in one " + vertexGrids[largestGridKind_].node
                + ", more than its " + std::to_string(bytesSeen_) + " bytes can hold";
        }
        return "";
    }

private:
    enum class State { code, comment, string, stringEscape };

    struct Count {
        std::uint64_t value = 0;
        // The nesting level of the node that gave it.
        long depth = -1;
    };

    void take(char c)
    {
        switch (state_) {
        case State::comment:
            if (c == '\n' || c == '\r') {
                state_ = State::code;
            }
            return;
        case State::string: state_ = c == '\\' ? State::stringEscape : c == '"' ? State::code : State::string; return;
        case State::stringEscape: state_ = State::string; return;
        case State::code: break;
        }
        switch (c) {
        case '#':
            endWord();
            state_ = State::comment;
            return;
        case '"':
            endWord();
            state_ = State::string;
            return;
        case '{':
            endWord();
            deepest_ = std::max(deepest_, ++depth_);
            return;
        case '}':
            endWord();
            closeNode();
            depth_ = std::max(0L, depth_ - 1);
            return;
        case '[':
        case ']':
        case ',':
        case ' ':
        case '\t':
        case '\n':
        case '\r': endWord(); return;
        default:
            if (wordBytes_ < keptWordBytes) {
                word_[wordBytes_] = c;
            }
            ++wordBytes_;
        }
    }

    void endWord()
    {
        if (wordBytes_ == 0) {
            return;
        }
        longestWord_ = std::max(longestWord_, wordBytes_);
        // A view, not a copy: the scan sees every word of a file that may
        // hold millions.
        const std::string_view word(word_, std::min(wordBytes_, keptWordBytes));
        wordBytes_ = 0;
        if (countFor_ != nullptr) {
            *countFor_ = Count{toCount(word), depth_};
            countFor_ = nullptr;
            return;
        }
        for (std::size_t kind = 0; kind < gridCount; ++kind) {
            if (word == vertexGrids[kind].first) {
                countFor_ = &grid_[kind][0];
            } else if (word == vertexGrids[kind].second) {
                countFor_ = &grid_[kind][1];
            }
        }
    }

    // Zero for anything but a plain non-negative decimal count; a negative
    // count is Coin's to refuse.
    static std::uint64_t toCount(std::string_view word)
    {
        if (word.empty() || word.find_first_not_of("0123456789") != std::string_view::npos) {
            return 0;
        }
        // Beyond that only the size matters, and the word may be cut short.
        constexpr std::uint64_t aTrillion = 1000000000000;
        if (word.size() > 12) {
            return aTrillion;
        }
        std::uint64_t count = 0;
        for (const char digit : word) {
            count = count * 10 + static_cast<std::uint64_t>(digit - '0');
        }
        return count;
    }

    // Both counts of a pair must be the node's own: a node given between
    // them (an ElevationGrid's Color) holds neither.
    void closeNode()
    {
        for (std::size_t kind = 0; kind < gridCount; ++kind) {
            Count* pair = grid_[kind];
            if (pair[0].depth == depth_ && pair[1].depth == depth_) {
                const std::uint64_t vertices = std::min<std::uint64_t>(pair[0].value, UINT32_MAX)
                    * std::min<std::uint64_t>(pair[1].value, UINT32_MAX);
                if (vertices > largestGrid_) {
                    largestGrid_ = vertices;
                    largestGridKind_ = kind;
                }
            }
            for (int i = 0; i < 2; ++i) {
                if (pair[i].depth == depth_) {
                    pair[i] = Count{};
                }
            }
        }
        countFor_ = nullptr;
    }

    State state_ = State::code;
    long depth_ = 0;
    long deepest_ = 0;
    char word_[keptWordBytes] = {};
    std::size_t wordBytes_ = 0;
    std::size_t longestWord_ = 0;
    Count grid_[gridCount][2] = {};
    Count* countFor_ = nullptr;
    std::uint64_t largestGrid_ = 0;
    std::size_t largestGridKind_ = 0;
    std::uint64_t bytesSeen_ = 0;
};

bool isBinaryHeader(const char* bytes, std::size_t count)
{
    const std::string start(bytes, std::min<std::size_t>(count, 40));
    const std::string firstLine = start.substr(0, start.find('\n'));
    return firstLine.rfind("#Inventor", 0) == 0 && firstLine.find("binary") != std::string::npos;
}

std::size_t mainStackBytes()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return SIZE_MAX;
    }
    return limit.rlim_cur;
}

} // namespace

SceneScreening screenSceneBytes(int descriptor, const std::function<void(std::uint64_t)>& passed)
{
    SceneScreening screening;
    // zlib closes the descriptor it reads from, so it gets a copy, which
    // shares the file's offset: set back to the start for Coin at the end.
    // zlib reads a file without gzip's header as it is.
    const int copy = dup(descriptor);
    gzFile file = copy < 0 ? nullptr : gzdopen(copy, "rb");
    if (file == nullptr) {
        if (copy >= 0) {
            close(copy);
        }
        return screening;
    }
    std::vector<char> buffer(64 * 1024);
    ByteScan scan;
    bool first = true;
    int got = 0;
    while ((got = gzread(file, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0) {
        if (first && isBinaryHeader(buffer.data(), static_cast<std::size_t>(got))) {
            screening.binary = true;
            break;
        }
        first = false;
        scan.feed(buffer.data(), static_cast<std::size_t>(got));
        if (passed) {
            passed(static_cast<std::uint64_t>(gzoffset(file)));
        }
    }
    gzclose(file);
    lseek(descriptor, 0, SEEK_SET);
    // A file cut short or a broken stream is Coin's to report, but what it
    // gave up to there is checked all the same.
    if (!screening.binary) {
        screening.problem = scan.problem(deepestNestingAllowed());
    }
    return screening;
}

int deepestNestingAllowed()
{
    return static_cast<int>(std::min<std::size_t>(deepestNesting, mainStackBytes() / stackBytesPerLevel));
}

std::string nestingProblem(long depth)
{
    return "is nested " + std::to_string(depth) + " levels deep; the viewer shows at most "
        + std::to_string(deepestNestingAllowed());
}
