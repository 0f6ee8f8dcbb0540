#include "glutwin/StandardOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::string checkedProgram;
// The errno of the first write that failed; 0 while none has.
int firstFailure = 0;

void noteFailure(int error)
{
    if (firstFailure == 0) {
        firstFailure = error;
    }
}

void checkOutput()
{
    // A write elsewhere than through write() leaves only the stream's flag,
    // without its reason.
    const bool failedElsewhere = std::ferror(stdout) != 0 && firstFailure == 0;
    // Writes what is left in the buffer, and hears of a failure as late as
    // there is one: some file systems report a full disk only as the file is
    // closed.
    if (std::fclose(stdout) != 0) {
        noteFailure(errno);
    }
    if (failedElsewhere || firstFailure != 0) {
        std::fprintf(stderr, "%s: cannot write to standard output: %s\n", checkedProgram.c_str(),
                     failedElsewhere ? "a write failed" : std::strerror(firstFailure));
        // exit() may not be called again from its own handler.
        _exit(1);
    }
}

} // namespace

void StandardOutput::write(const std::string& text)
{
    if (std::fputs(text.c_str(), stdout) == EOF || std::fflush(stdout) != 0) {
        noteFailure(errno);
    }
}

void StandardOutput::checkAtExit(const std::string& programName)
{
    checkedProgram = programName;
    // Read-only, so that each write to it fails as one to a closed
    // descriptor does.
    if (fcntl(STDOUT_FILENO, F_GETFD) == -1 && errno == EBADF) {
        const int standIn = open("/dev/null", O_RDONLY);
        if (standIn != -1 && standIn != STDOUT_FILENO) {
            dup2(standIn, STDOUT_FILENO);
            close(standIn);
        }
    }
    // Registered before GLUT's and Inventor's handlers, so that it runs
    // after them, last.
    std::atexit(checkOutput);
}
