// ReadingMemoryLimit, each case in a child process of its own (a death
// test): the limit ends an allocation past it with its line, lets what fits
// through, gives the process its limit back and leaves a lower one alone.

#include "MemoryShortage.h"
#include "ReadingMemoryLimit.h"

#include <e2e/TableRow.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif

struct MegabytesCase : e2e::NamedRow {
    // Null stands for a variable that is not set, which gives the default; an empty text is
    // refused instead.
    const char* value;
    std::uint64_t megabytes;
};

// A result of 0 means that the text is refused, so "0" itself needs no other answer. The bounds
// are tried on both sides: 1048576 is taken and 1048577 is not. Signs, units and spaces are
// refused, not skipped.
const MegabytesCase megabytesCases[] = {
    {{"unset"}, nullptr, defaultReadingMegabytes},
    {{"one"}, "1", 1},
    {{"some"}, "640", 640},
    {{"the_most"}, "1048576", mostReadingMegabytes},
    {{"past_the_most"}, "1048577", 0},
    {{"past_64_bits"}, "99999999999999999999999", 0},
    {{"zero"}, "0", 0},
    {{"empty"}, "", 0},
    {{"negative"}, "-64", 0},
    {{"with_a_plus"}, "+64", 0},
    {{"with_a_unit"}, "64MB", 0},
    {{"with_a_space"}, " 64", 0},
};

class ReadingMegabytes : public testing::TestWithParam<MegabytesCase> {};

TEST_P(ReadingMegabytes, AreAWholeNumberOrTheDefault)
{
    EXPECT_EQ(readingMegabytesFrom(GetParam().value), GetParam().megabytes);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadingMegabytes, testing::ValuesIn(megabytesCases), e2e::RowName());

TEST(ReadingNeedsMore, NamesTheLimit)
{
    EXPECT_EQ(readingNeedsMore(2048), "reading it needs more than 2048 MB of memory");
}

// Gives the soft limit (rlim_cur), which the kernel enforces, and the hard one (rlim_max), up to
// which a process may raise the soft one again.
rlimit addressSpaceLimit()
{
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    return limit;
}

// Where each block goes, so that the compiler cannot leave out an
// allocation whose memory nothing would use.
char* volatile block = nullptr;

void allocate(std::size_t megabytes)
{
    // Megabytes of 2^20 bytes: 32 becomes 33554432.
    const std::size_t bytes = megabytes << 20;
    block = new char[bytes];
    std::memset(block, 1, bytes);
    delete[] block;
}

// The 64 has to match the limit that the tests below set, as they expect this line on stderr.
const std::string limitLine = "scene_viewer: big.iv: cannot be shown: " + readingNeedsMore(64);

class ReadingMemoryLimitDeathTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (sanitized) {
            GTEST_SKIP() << "AddressSanitizer's operator new reports an allocation it cannot make and ends the "
                            "process itself";
        }
        // The child starts the test program afresh instead of going on from a fork of this
        // process.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

TEST_F(ReadingMemoryLimitDeathTest, EndsAnAllocationPastItWithItsLineAndStatus1)
{
    // With a limit of 64, the 32 MB have to pass in silence and the 128 MB have to end the child
    // with status 1. Reaching the last exit, with 0, would mean that the limit did not hold.
    EXPECT_EXIT(
        {
            endOnMemoryShortage("not enough memory");
            const ReadingMemoryLimit limit(64, limitLine);
            if (!limit.lowered()) {
                std::exit(2);
            }
            allocate(32);
            allocate(128);
            std::exit(0);
        },
        testing::ExitedWithCode(1), "^" + limitLine + "\n$");
}

TEST_F(ReadingMemoryLimitDeathTest, OnceOverGivesTheLimitAndTheLineBack)
{
    // The 128 MB would not fit under the 64, so getting past them shows that the limit is gone. A
    // soft limit of one byte then makes even 1 MB fail, and the text on stderr shows which line is
    // in force.
    EXPECT_EXIT(
        {
            endOnMemoryShortage("not enough memory");
            const rlimit before = addressSpaceLimit();
            {
                const ReadingMemoryLimit limit(64, limitLine);
                if (addressSpaceLimit().rlim_cur == before.rlim_cur) {
                    // Statuses 2 and 3 tell apart a limit that was never lowered and one that was
                    // not given back; the expected end has status 1.
                    std::exit(2);
                }
            }
            if (addressSpaceLimit().rlim_cur != before.rlim_cur || addressSpaceLimit().rlim_max != before.rlim_max) {
                std::exit(3);
            }
            allocate(128);
            // The line of a shortage after it is the one set before.
            rlimit tight = before;
            tight.rlim_cur = 1;
            setrlimit(RLIMIT_AS, &tight);
            allocate(1);
            std::exit(0);
        },
        testing::ExitedWithCode(1), "^not enough memory\n$");
}

TEST_F(ReadingMemoryLimitDeathTest, LeavesALowerLimitInForceWithItsOwnLine)
{
    // The first number in statm is the size of the address space in pages. The lower limit is that
    // size plus 32 MB: with 25000 pages of 4096 bytes, 102400000 + 33554432 = 135954432. The 48 MB
    // asked for at the end exceed this room but would fit in 64, so the shortage can only come
    // from the lower limit.
    EXPECT_EXIT(
        {
            endOnMemoryShortage("not enough memory");
            std::uint64_t pages = 0;
            std::ifstream("/proc/self/statm") >> pages;
            rlimit lower = addressSpaceLimit();
            lower.rlim_cur = pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE)) + (32u << 20);
            setrlimit(RLIMIT_AS, &lower);
            const ReadingMemoryLimit limit(64, limitLine);
            if (limit.lowered() || addressSpaceLimit().rlim_cur != lower.rlim_cur) {
                // The object must report that it lowered nothing, and the soft limit must still be
                // the one set here.
                std::exit(2);
            }
            allocate(48);
            std::exit(0);
        },
        testing::ExitedWithCode(1), "^not enough memory\n$");
}

} // namespace
