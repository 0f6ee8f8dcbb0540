#include "SceneScreening.h"

#include <LargeStack.h>

#include <algorithm>
#include <cstring>
#include <functional>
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

// The lengths of DEF, USE and the field names above, a bit each.
constexpr std::uint64_t lengthsLookedFor = []() {
    std::uint64_t lengths = std::uint64_t{1} << 3;
    for (const VertexGrid& grid : vertexGrids) {
        lengths |= std::uint64_t{1} << grid.first.size() | std::uint64_t{1} << grid.second.size();
    }
    return lengths;
}();

// A run of bytes without white space holds a string as long as allowed
// and its quotes.
constexpr std::size_t longestRun = longestName + 2;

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

// What a number that Coin reads starts with, and what Coin takes into it:
// digits, signs, the point, the exponent's letter, and the x and the digits
// of a hexadecimal number.
bool isNumberStart(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-';
}

bool isNumberByte(char c)
{
    return isNumberStart(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || c == 'x' || c == 'X';
}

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

std::string tooLong(const char* what, std::size_t bytes)
{
    return std::string("holds ") + what + " of " + std::to_string(bytes) + " bytes; the viewer reads at most "
        + std::to_string(longestName);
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
            // A word that ends in this block no longer than a number may be
            // holds no number too long, whatever its bytes.
            if (end == count || end - i > longestNumber || numberGoesOn_) {
                takeNumberBytes(bytes + i, end - i);
            }
            afterWordByte_ = true;
            takeWord(bytes + i, end - i);
            i = end;
            continue;
        }
        // White space after white space changes nothing.
        if (state_ == State::code && runBytes_ == 0 && isWhiteSpace(bytes[i])) {
            ++i;
            continue;
        }
        takeByte(bytes[i]);
        ++i;
    }
    bytesSeen_ += count;
    return !failed();
}

void SceneScreening::takeNumberBytes(const char* bytes, std::size_t count)
{
    // Only a word's first bytes can be a number that Coin reads.
    if (!numberGoesOn_ && afterWordByte_) {
        return;
    }
    std::size_t run = 0;
    if (numberGoesOn_ || isNumberStart(bytes[0])) {
        while (run < count && isNumberByte(bytes[run])) {
            ++run;
        }
    }
    numberBytes_ = (numberGoesOn_ ? numberBytes_ : 0) + run;
    longestNumber_ = std::max(longestNumber_, numberBytes_);
    numberGoesOn_ = run == count;
}

void SceneScreening::takeWord(const char* bytes, std::size_t count)
{
    const std::size_t room = keptWordBytes - std::min(wordBytes_, keptWordBytes);
    std::memcpy(word_ + std::min(wordBytes_, keptWordBytes), bytes, std::min(count, room));
    wordBytes_ += count;
    // In code, none of them makes the run suspect.
    runBytes_ += count;
}

bool SceneScreening::failed() const
{
    return deepest_ > deepestAllowed_ || longestWord_ > longestName || wordBytes_ > longestName
        || longestRun_ > longestRun || (runIsSuspect_ && runBytes_ > longestRun) || longestString_ > longestName
        || stringBytes_ > longestName || nameBytes_ > longestName || longestNumber_ > longestNumber
        || !usedInside_.empty();
}

void SceneScreening::takeByte(char c)
{
    if (isWordByte(c)) {
        takeNumberBytes(&c, 1);
    } else {
        numberGoesOn_ = false;
    }
    afterWordByte_ = isWordByte(c);
    // A run that the scan may have taken apart otherwise than Coin does: a
    // quote or a # that Coin reads as part of a name or of a string value
    // without quotes (Coin reads those up to white space) turns what
    // follows into a string or a comment for the scan.
    if (isWhiteSpace(c)) {
        if (runIsSuspect_) {
            longestRun_ = std::max(longestRun_, runBytes_);
        }
        runBytes_ = 0;
        runIsSuspect_ = false;
    } else {
        ++runBytes_;
        runIsSuspect_ = runIsSuspect_ || c == '"' || c == '#' || state_ == State::comment || state_ == State::string
            || state_ == State::stringEscape;
    }
    switch (state_) {
    case State::comment:
        if (c == '\n' || c == '\r') {
            state_ = afterComment_;
        }
        return;
    // Counted as the file has them, escapes and all: no fewer than Coin
    // keeps.
    case State::string:
        if (c == '\\') {
            ++stringBytes_;
            state_ = State::stringEscape;
        } else if (c == '"') {
            longestString_ = std::max(longestString_, stringBytes_);
            stringBytes_ = 0;
            state_ = State::code;
        } else {
            ++stringBytes_;
        }
        return;
    case State::stringEscape:
        ++stringBytes_;
        state_ = State::string;
        return;
    case State::nameAhead:
    case State::name: takeName(c); return;
    case State::code: takeCode(c); return;
    }
}

void SceneScreening::takeCode(char c)
{
    switch (c) {
    case '#':
    case '"':
    case '{':
    case '}':
    case '[':
    case ']':
    case ',':
    case ' ':
    case '\t':
    case '\n':
    case '\r':
        endWord();
        // DEF and USE end at any of these, where Coin's read of the name
        // starts.
        if (state_ == State::nameAhead) {
            takeName(c);
            return;
        }
        break;
    default: takeWord(&c, 1); return;
    }
    switch (c) {
    case '#':
        state_ = State::comment;
        afterComment_ = State::code;
        return;
    case '"':
        state_ = State::string;
        stringBytes_ = 0;
        return;
    case '{': openNode(); return;
    case '}': closeNode(); return;
    default: return;
    }
}

// Coin reads the name after DEF or USE up to white space, after white space
// and comments, whatever it holds: braces, quotes and # are part of it.
void SceneScreening::takeName(char c)
{
    if (state_ == State::nameAhead) {
        if (c == '#') {
            state_ = State::comment;
            afterComment_ = State::nameAhead;
            return;
        }
        if (isWhiteSpace(c)) {
            return;
        }
        state_ = State::name;
        name_.clear();
        nameBytes_ = 0;
    }
    if (!isWhiteSpace(c)) {
        ++nameBytes_;
        // Longer is refused anyway; the name is kept only to be matched.
        if (nameBytes_ <= longestName) {
            name_ += c;
        }
        return;
    }
    state_ = State::code;
    endName();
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
    if (word == "DEF" || word == "USE") {
        nameIsDefinition_ = word == "DEF";
        state_ = State::nameAhead;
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

void SceneScreening::endName()
{
    longestWord_ = std::max(longestWord_, nameBytes_);
    const std::size_t name = std::hash<std::string>{}(name_);
    if (nameIsDefinition_) {
        definitionAhead_ = true;
        definitionName_ = name;
        return;
    }
    // Only the first is reported.
    if (usedInside_.empty() && latestOpen_.count(name) != 0) {
        usedInside_ = name_;
    }
}

// Coin names a node after its DEF when it starts reading the node's body,
// the braces that follow the DEF's type.
void SceneScreening::openNode()
{
    deepest_ = std::max(deepest_, ++depth_);
    if (!definitionAhead_) {
        return;
    }
    definitionAhead_ = false;
    // Deeper than that, the file is refused for its nesting whatever it
    // uses.
    if (depth_ <= deepestAllowed_) {
        latestOpen_[definitionName_] = open_.size();
        open_.push_back({definitionName_, depth_});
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
    while (!open_.empty() && open_.back().depth >= depth_) {
        const auto latest = latestOpen_.find(open_.back().name);
        if (latest != latestOpen_.end() && latest->second == open_.size() - 1) {
            latestOpen_.erase(latest);
        }
        open_.pop_back();
    }
    depth_ = std::max(0L, depth_ - 1);
}

std::string SceneScreening::problem()
{
    endWord();
    if (state_ == State::name) {
        endName();
    }
    if (state_ == State::string) {
        longestString_ = std::max(longestString_, stringBytes_);
    }
    if (runIsSuspect_) {
        longestRun_ = std::max(longestRun_, runBytes_);
    }
    if (deepest_ > deepestAllowed_) {
        return nestingProblem(deepest_, deepestAllowed_);
    }
    if (!usedInside_.empty()) {
        return "the node " + usedInside_ + " contains itself";
    }
    if (longestString_ > longestName) {
        return stringProblem(longestString_);
    }
    if (longestNumber_ > longestNumber) {
        return "holds a number of " + std::to_string(longestNumber_) + " bytes; the viewer reads at most "
            + std::to_string(longestNumber);
    }
    if (longestWord_ > longestName || longestRun_ > longestRun) {
        return tooLong("a name or number", std::max(longestWord_, longestRun_));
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
    return static_cast<int>(std::min<std::size_t>(deepestNesting, currentStackBytes() / stackBytesPerLevel));
}

std::string nestingProblem(long depth, int deepestAllowed)
{
    return "is nested " + std::to_string(depth) + " levels deep; the viewer shows at most "
        + std::to_string(deepestAllowed);
}

std::size_t readerStackBytes()
{
    return std::min<std::size_t>(static_cast<std::size_t>(deepestNestingAllowed()) * stackBytesPerLevel,
                                 currentStackBytes() / 2);
}

std::string tooDeepToReadProblem()
{
    return "is nested too deep to read; the viewer shows at most " + std::to_string(deepestNestingAllowed())
        + " levels";
}

std::string stringProblem(std::size_t bytes)
{
    return tooLong("a string", bytes);
}
