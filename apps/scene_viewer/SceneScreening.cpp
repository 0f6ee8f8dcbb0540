#include "SceneScreening.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstring>
#include <string_view>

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

// The lengths of the field names above, a bit each.
constexpr std::uint64_t lengthsLookedFor = []() {
    std::uint64_t lengths = 0;
    for (const VertexGrid& grid : vertexGrids) {
        lengths |= std::uint64_t{1} << grid.first.size() | std::uint64_t{1} << grid.second.size();
    }
    return lengths;
}();

// Coin's reader and renderer use at most this much of the stack a level
// (about 720 bytes in a release build, more under the sanitizers).
constexpr std::size_t stackBytesPerLevel = 2048;

bool isWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The bytes that a word is made of, outside comments and strings.
struct WordBytes {
    bool is[256] = {};

    constexpr WordBytes()
    {
        for (int c = 0; c < 256; ++c) {
            is[c] = true;
        }
        for (const unsigned char c : {'#', '"', '{', '}', '[', ']', ',', ' ', '\t', '\n', '\r'}) {
            is[c] = false;
        }
    }

    bool operator()(char c) const { return is[static_cast<unsigned char>(c)]; }
};

constexpr WordBytes isWordByte;

// Zero for anything but a plain non-negative decimal count; a negative
// count is Coin's to refuse.
std::uint64_t toCount(std::string_view word)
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

std::size_t mainStackBytes()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_STACK, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return SIZE_MAX;
    }
    return limit.rlim_cur;
}

} // namespace

SceneScreening::SceneScreening(int deepestAllowed)
    : deepestAllowed_(deepestAllowed)
{
    static_assert(sizeof(vertexGrids) / sizeof(vertexGrids[0]) == gridCount);
}

bool SceneScreening::take(const char* bytes, std::size_t count)
{
    std::size_t i = 0;
    while (i < count) {
        // Most of a file is words between white space: each word's bytes are
        // taken at once.
        if (state_ == State::code && isWordByte(bytes[i])) {
            std::size_t end = i + 1;
            while (end < count && isWordByte(bytes[end])) {
                ++end;
            }
            takeWord(bytes + i, end - i);
            i = end;
            continue;
        }
        // White space after white space changes nothing.
        if (state_ == State::code && wordBytes_ == 0 && isWhiteSpace(bytes[i])) {
            ++i;
            continue;
        }
        takeByte(bytes[i]);
        ++i;
    }
    bytesSeen_ += count;
    return !failed();
}

bool SceneScreening::failed() const
{
    return deepest_ > deepestAllowed_ || longestWord_ > longestName || wordBytes_ > longestName;
}

void SceneScreening::takeWord(const char* bytes, std::size_t count)
{
    const std::size_t room = keptWordBytes - std::min(wordBytes_, keptWordBytes);
    std::memcpy(word_ + std::min(wordBytes_, keptWordBytes), bytes, std::min(count, room));
    wordBytes_ += count;
}

void SceneScreening::takeByte(char c)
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
    default: takeWord(&c, 1); return;
    }
}

void SceneScreening::endWord()
{
    if (wordBytes_ == 0) {
        return;
    }
    longestWord_ = std::max(longestWord_, wordBytes_);
    // A view, not a copy: the scan sees every word of a file that may
    // hold millions.
    const std::string_view word(word_, std::min(wordBytes_, keptWordBytes));
    wordBytes_ = 0;
    // Most words are numbers, of none of the lengths the words looked for
    // have.
    if (countFor_ == nullptr && (word.size() >= 64 || (lengthsLookedFor >> word.size() & 1) == 0)) {
        return;
    }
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

// Both counts of a pair must be the node's own: a node given between them
// (an ElevationGrid's Color) holds neither.
void SceneScreening::closeNode()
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

std::string SceneScreening::problem()
{
    endWord();
    if (deepest_ > deepestAllowed_) {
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

int deepestNestingAllowed()
{
    return static_cast<int>(std::min<std::size_t>(deepestNesting, mainStackBytes() / stackBytesPerLevel));
}

std::string nestingProblem(long depth)
{
    return "is nested " + std::to_string(depth) + " levels deep; the viewer shows at most "
        + std::to_string(deepestNestingAllowed());
}
