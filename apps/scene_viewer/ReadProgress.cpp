#include "ReadProgress.h"

#include "ProgressLine.h"
#include "WholeWrite.h"

#include <cerrno>
#include <sys/ioctl.h>
#include <unistd.h>
#include <utility>

namespace {

using namespace std::chrono_literals;

// A read that ends sooner shows no line at all.
constexpr auto firstLineAfter = 500ms;
constexpr auto betweenLines = 250ms;
// What a terminal that does not tell its width is taken to have.
constexpr int usualColumns = 80;

} // namespace

ReadProgress::ReadProgress(std::string programName, std::string fileName, int terminal)
    : programName_(std::move(programName))
    , fileName_(std::move(fileName))
    , terminal_(terminal)
    , shows_(isatty(terminal) == 1)
    , throttle_(ProgressThrottle::Clock::now(), firstLineAfter, betweenLines)
{
    if (shows_) {
        // No line is wider than the terminal was, less a column: see
        // progressLine. Spaces rather than an erase sequence, which a dumb
        // terminal would print.
        clearing_ = "\r" + std::string(static_cast<std::size_t>(columns() - 1), ' ') + "\r";
    }
}

int ReadProgress::columns() const
{
    winsize size{};
    if (ioctl(terminal_, TIOCGWINSZ, &size) != 0 || size.ws_col < 2) {
        return usualColumns;
    }
    return size.ws_col;
}

void ReadProgress::update(ReadPass pass, std::uint64_t done, std::uint64_t size)
{
    if (!shows_ || !throttle_.due(ProgressThrottle::Clock::now())) {
        return;
    }
    const std::string line = progressLine(programName_, fileName_, pass, done, size, columns());
    if (line == shown_) {
        return;
    }
    const std::size_t lineColumns = terminalColumns(line);
    // Spaces over what a longer line before left, and back over them to the
    // line's end.
    const std::size_t rest = shownColumns_ > lineColumns ? shownColumns_ - lineColumns : 0;
    write("\r" + line + std::string(rest, ' ') + std::string(rest, '\b'));
    shown_ = line;
    shownColumns_ = lineColumns;
}

void ReadProgress::clear()
{
    if (shownColumns_ == 0) {
        return;
    }
    write("\r" + std::string(shownColumns_, ' ') + "\r");
    shown_.clear();
    shownColumns_ = 0;
}

void ReadProgress::write(const std::string& text)
{
    if (!writeWhole(terminal_, text)) {
        // A terminal that has gone away takes no more lines.
        shows_ = false;
    }
}
