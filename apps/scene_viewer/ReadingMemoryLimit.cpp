/*
 * Reads the memory allowance for a scene file and enforces it by lowering the process's soft
 * address-space limit. The constructor swaps in the shortage line first, then the limit, then the
 * treatment of crashes. The destructor undoes these, and does nothing when the constructor left
 * the limit alone.
 */
#include "ReadingMemoryLimit.h"

#include "MemoryShortage.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

// What the process has mapped now; 0 when /proc does not tell.
std::uint64_t mappedBytes()
{
    std::uint64_t pages = 0;
    // The first field is the total mapped size in pages; a failed read leaves 0.
    std::ifstream("/proc/self/statm") >> pages;
    return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

} // namespace

std::uint64_t readingMegabytesFrom(const char* value)
{
    if (value == nullptr) {
        return defaultReadingMegabytes;
    }
    // strtoull itself would skip leading spaces and take a sign, turning "-1" into a huge number.
    if (*value < '0' || *value > '9') {
        return 0;
    }
    errno = 0;
    char* end = nullptr;
    const unsigned long long megabytes = std::strtoull(value, &end, 10);
    // Refuses overflow, trailing text such as "12x", and values past the maximum; "0" also comes
    // out as 0, the mark of a bad value.
    if (errno != 0 || *end != '\0' || megabytes > mostReadingMegabytes) {
        return 0;
    }
    return megabytes;
}

std::string readingNeedsMore(std::uint64_t megabytes)
{
    return "reading it needs more than " + std::to_string(megabytes) + " MB of memory";
}

ReadingMemoryLimit::ReadingMemoryLimit(std::uint64_t megabytes, const std::string& line)
{
    const std::uint64_t mapped = mappedBytes();
    if (mapped == 0 || getrlimit(RLIMIT_AS, &before_) != 0) {
        return;
    }
    // The shift turns megabytes into bytes: 2048 becomes 2147483648, added to what is mapped
    // already.
    const std::uint64_t wanted = mapped + (megabytes << 20);
    if (before_.rlim_cur != RLIM_INFINITY && before_.rlim_cur <= wanted) {
        return;
    }
    // Made before the limit, which the line's memory would count against.
    lineBefore_ = exchangeShortageLine(line);
    rlimit lowered = before_;
    lowered.rlim_cur = wanted;
    if (setrlimit(RLIMIT_AS, &lowered) != 0) {
        // The limit did not change, so the earlier line goes back and lowered_ stays false.
        exchangeShortageLine(lineBefore_);
        return;
    }
    treatCrashesAfterAShortageAsOne(true);
    lowered_ = true;
}

ReadingMemoryLimit::~ReadingMemoryLimit()
{
    if (!lowered_) {
        return;
    }
    treatCrashesAfterAShortageAsOne(false);
    // Raised before the line is exchanged, so that the exchange no longer runs under the lowered
    // limit.
    setrlimit(RLIMIT_AS, &before_);
    exchangeShortageLine(lineBefore_);
}
