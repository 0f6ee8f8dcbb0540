#ifndef APPS_SCENE_VIEWER_SCENESCREENING_H
#define APPS_SCENE_VIEWER_SCENESCREENING_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// Checks on a scene file's bytes before Coin reads them, for what would
// crash Coin's reader or the viewer's first frame, or keep it busy for
// minutes. The file is untrusted input: these are the limits of what the
// viewer shows.

// Coin reads and draws every level of nesting recursively, and the time of
// the first frame grows with the square of the depth: about 5 s in a
// release build at this depth, 10 s at half as much again.
inline constexpr int deepestNesting = 20000;

// Coin's name pool keeps names in blocks of 64 KiB and writes a longer name
// past the end of its block. Any string that Coin reads may become a name
// (the values of name fields, also of those that a PROTO or an unknown
// node declares, VRML font families), so no string is longer either; and
// Coin lays out a string of text in time that grows with the square of its
// length (0.05 s at this length for a Text2, 2.7 s at 512 KB).
inline constexpr std::size_t longestName = 65000;

// Coin reads a number of an ASCII file into a buffer on its stack without a
// bound, and writes a longer one past it: about 2 KB for a decimal number,
// about 512 bytes for a hexadecimal one. No number the viewer reads is
// longer than this (the longest that files hold have a few dozen bytes).
inline constexpr std::size_t longestNumber = 256;

// The checks of an ASCII Inventor or VRML file's bytes, made on each block
// before Coin's reader is given it, so that Coin never reads a byte that
// failed them. It counts the nesting of braces outside comments and quoted
// strings, measures every name, number and quoted string (and every run of a
// number's characters at the start of a word, wherever the scan thinks it
// is: in a comment or a string too), refuses a USE of
// a DEF whose braces are still open (Coin's reader then holds a node inside
// itself, which nodekits do not survive), and compares the vertex counts
// that QuadMesh, NurbsSurface and ElevationGrid ask for with what the file
// can hold. One pass, a fixed amount of memory besides one entry per open
// DEF.
class SceneScreening {
public:
    // Refuses nesting deeper than `deepestAllowed`.
    explicit SceneScreening(int deepestAllowed);

    // Checks the next `count` bytes of the file. False once the bytes taken
    // so far hold what Coin must not read: those from the block that failed
    // on must not reach it. The bytes after it are still worth taking, for
    // the figures of problem().
    bool take(const char* bytes, std::size_t count);
    // Why the file cannot be shown, from all the bytes taken; empty when it
    // can. A file cut short is Coin's to report, but what it gave up to
    // there is checked all the same.
    std::string problem();

private:
    enum class State { code, comment, string, stringEscape, nameAhead, name };

    struct Count {
        std::uint64_t value = 0;
        // The nesting level of the node that gave it.
        long depth = -1;
    };

    struct OpenDefinition {
        std::size_t name;
        // The level of its own braces.
        long depth;
    };

    void takeByte(char c);
    void takeNumberBytes(const char* bytes, std::size_t count);
    void takeWord(const char* bytes, std::size_t count);
    void takeCode(char c);
    void takeName(char c);
    void endWord();
    void endName();
    void openNode();
    void closeNode();
    bool failed() const;

    int deepestAllowed_;
    State state_ = State::code;
    State afterComment_ = State::code;
    long depth_ = 0;
    long deepest_ = 0;
    // Enough of a word to tell DEF, USE, the field names of the vertex
    // grids and a count apart.
    static constexpr std::size_t keptWordBytes = 32;
    char word_[keptWordBytes] = {};
    std::size_t wordBytes_ = 0;
    std::size_t longestWord_ = 0;
    // Bytes since the last white space, whatever the scan took them for:
    // Coin reads a DEF name or a string value without quotes up to white
    // space, braces, quotes and # included.
    std::size_t runBytes_ = 0;
    bool runIsSuspect_ = false;
    std::size_t longestRun_ = 0;
    std::size_t stringBytes_ = 0;
    std::size_t longestString_ = 0;
    // The run of a number's characters that started a word, and goes on.
    bool afterWordByte_ = false;
    bool numberGoesOn_ = false;
    std::size_t numberBytes_ = 0;
    std::size_t longestNumber_ = 0;
    // After DEF or USE, the name that Coin reads next, as it reads it.
    bool nameIsDefinition_ = false;
    std::string name_;
    std::size_t nameBytes_ = 0;
    bool definitionAhead_ = false;
    std::size_t definitionName_ = 0;
    std::vector<OpenDefinition> open_;
    // For each name whose latest DEF is still open, that DEF's place in
    // open_: a USE names the latest DEF of its name, also one inside an
    // open DEF of the same name.
    std::unordered_map<std::size_t, std::size_t> latestOpen_;
    std::string usedInside_;
    static constexpr std::size_t gridCount = 4;
    Count grid_[gridCount][2] = {};
    Count* countFor_ = nullptr;
    std::uint64_t largestGrid_ = 0;
    std::size_t largestGridKind_ = 0;
    std::uint64_t bytesSeen_ = 0;
};

// The nesting the viewer accepts on the calling thread's stack (the large
// one of runWithLargeStack): deepestNesting, or less on a stack too small
// for it.
int deepestNestingAllowed();

// The line's reason for a scene nested `depth` levels deep, where at most
// `deepestAllowed` are read.
std::string nestingProblem(long depth, int deepestAllowed = deepestNestingAllowed());

// How much of the calling thread's stack Coin's reader may use: enough for
// the nesting allowed, with room left on the stack to give up reading.
std::size_t readerStackBytes();

// The line's reason for a scene nested deeper than readerStackBytes()
// allows.
std::string tooDeepToReadProblem();

// The line's reason for a string of `bytes` bytes.
std::string stringProblem(std::size_t bytes);

#endif
