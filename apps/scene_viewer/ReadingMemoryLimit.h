#ifndef APPS_SCENE_VIEWER_READINGMEMORYLIMIT_H
#define APPS_SCENE_VIEWER_READINGMEMORYLIMIT_H

#include <cstdint>
#include <string>
#include <sys/resource.h>

// How much memory reading and checking a scene file may take when the
// environment does not say. Measured as address space beyond what the viewer
// had mapped before: the assembly of 100,352 triangles of the benchmarks
// takes 4 MB, a file of 33 MB holding 1.5 million points 37 MB, one of 37 MB
// holding 920,000 triangles 31 MB. A texture is read with the file, and one
// of 8192 by 8192 takes 256 MB. Twice a gigabyte leaves room for several of
// those, and still ends a file that asks for more before a machine of 8 GB
// runs short.
constexpr std::uint64_t defaultReadingMegabytes = 2048;

// The environment variable that sets another limit, in whole megabytes.
constexpr const char* readingMegabytesVariable = "SCENE_VIEWER_READING_MB";
constexpr std::uint64_t mostReadingMegabytes = 1u << 20;

// The limit that `value`, the variable's value or null, sets: the default
// for null; 0 when the value is not a whole number from 1 to
// mostReadingMegabytes.
std::uint64_t readingMegabytesFrom(const char* value);

// What the line says when reading needs more: "reading it needs more than
// 2048 MB of memory".
std::string readingNeedsMore(std::uint64_t megabytes);

// While it lives, the process may map at most `megabytes` more than it had
// mapped when it was made: the soft limit of the address space (RLIMIT_AS)
// is lowered for the while and raised again after. It cannot stay lowered
// for the life of a process that draws: Mesa's llvmpipe reserves a large
// stack for each of its threads. An allocation by operator new past the
// limit, or a crash on a null that malloc gave Coin, ends the process with
// `line` on standard error and status 1 (MemoryShortage.h); the line of a
// shortage after it is the one set before.
// A lower limit already in force (ulimit -v, prlimit) stays as it is, with
// its own line. Under AddressSanitizer, whose operator new reports an
// allocation it cannot make and ends the process itself, a file past the
// limit ends with the sanitizer's report instead of the line. One thread;
// make it before the threads of the read start.
class ReadingMemoryLimit {
public:
    ReadingMemoryLimit(std::uint64_t megabytes, const std::string& line);
    ~ReadingMemoryLimit();
    ReadingMemoryLimit(const ReadingMemoryLimit&) = delete;
    ReadingMemoryLimit& operator=(const ReadingMemoryLimit&) = delete;

    // Whether this limit is the one in force.
    bool lowered() const { return lowered_; }

private:
    bool lowered_ = false;
    rlimit before_{};
    std::string lineBefore_;
};

#endif
