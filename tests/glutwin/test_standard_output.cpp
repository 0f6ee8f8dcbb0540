// The check of standard output as a process ends, in a child process each
// (a death test), with its standard output on a device of the case's.

#include <glutwin/StandardOutput.h>

#include <e2e/TableRow.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

struct EndCase : e2e::NamedRow {
    // Empty for standard output closed.
    std::string device;
    // What the child writes, and how.
    std::function<void()> writes;
    int status;
    // The whole of its standard error, as a regular expression.
    std::string line;
};

void writeALine()
{
    StandardOutput::write("a line\n");
}

// Through the C library alone, flushed there: the stream keeps its error
// flag, not its reason.
void writeElsewhere()
{
    std::fputs("a line\n", stdout);
    std::fflush(stdout);
}

// Through the C library alone, and left in its buffer for the end.
void leaveInTheBuffer()
{
    std::fputs("a line\n", stdout);
}

void writeNothing() {}

// A file opened after a closed standard output would get its descriptor,
// and the line with it.
void openAFileAndWrite()
{
    char name[] = "/tmp/glutwin-standard-output-XXXXXX";
    if (mkstemp(name) == -1) {
        std::_Exit(99);
    }
    unlink(name);
    writeALine();
}

const EndCase endCases[] = {
    {"written", "/dev/null", writeALine, 0, "^$"},
    {"status_kept", "/dev/null", [] { std::exit(3); }, 3, "^$"},
    {"to_a_full_disk", "/dev/full", writeALine, 1,
     "^probe: cannot write to standard output: No space left on device\n$"},
    {"closed", "", writeALine, 1, "^probe: cannot write to standard output: Bad file descriptor\n$"},
    {"closed_and_nothing_written", "", writeNothing, 0, "^$"},
    {"closed_and_a_file_opened", "", openAFileAndWrite, 1,
     "^probe: cannot write to standard output: Bad file descriptor\n$"},
    {"left_in_the_buffer", "/dev/full", leaveInTheBuffer, 1,
     "^probe: cannot write to standard output: No space left on device\n$"},
    {"written_elsewhere", "/dev/full", writeElsewhere, 1, "^probe: cannot write to standard output: a write failed\n$"},
};

// What the child does: its standard output, the check, the writes, and the
// end of a process that thinks all went well.
void endAfter(const EndCase& row)
{
    close(STDOUT_FILENO);
    if (!row.device.empty() && open(row.device.c_str(), O_WRONLY) != STDOUT_FILENO) {
        std::_Exit(99);
    }
    StandardOutput::checkAtExit("probe");
    row.writes();
    std::exit(0);
}

class StandardOutputAtExit : public testing::TestWithParam<EndCase> {};

TEST_P(StandardOutputAtExit, EndsWithStatus1AndOneLineWhenAWriteWasLost)
{
    const EndCase& row = GetParam();
    EXPECT_EXIT(endAfter(row), testing::ExitedWithCode(row.status), row.line);
}

INSTANTIATE_TEST_SUITE_P(Table, StandardOutputAtExit, testing::ValuesIn(endCases), e2e::RowName());

} // namespace
