#ifndef TESTS_SUPPORT_E2E_PSEUDOTERMINAL_H
#define TESTS_SUPPORT_E2E_PSEUDOTERMINAL_H

#include <string>
#include <vector>

namespace e2e {

// A pseudo-terminal, `columns` wide, for a program's output: give
// devicePath() as ProgramOptions::standardErrorDevice, and read back what
// the program wrote there with output(), or what a terminal would show for
// it with screenRows(). The terminal's usual output processing is on, so
// that "\n" arrives as "\r\n". The test keeps the device open too, so that
// nothing written is lost when the program ends. Throws std::runtime_error
// when there is none to be had. Owned by the test; one thread.
class PseudoTerminal {
public:
    explicit PseudoTerminal(int columns = 100);
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    const std::string& devicePath() const { return devicePath_; }
    int columns() const { return columns_; }
    // Everything written to the device so far.
    const std::string& output();
    // terminalScreen of output().
    std::vector<std::string> screenRows();

private:
    int columns_;
    int controller_ = -1;
    int device_ = -1;
    std::string devicePath_;
    std::string output_;
};

// The rows that a terminal `columns` wide, with the cursor at the start of
// an empty screen, shows after `output`: a carriage return goes to the
// start of the row, a newline down a row, a backspace back a column, and
// every other character (a UTF-8 sequence is one) takes the next column,
// the first of the next row once the row is full. Trailing spaces of each
// row and empty rows at the end are left out: a screen that shows nothing
// is no rows at all.
std::vector<std::string> terminalScreen(const std::string& output, int columns);

} // namespace e2e

#endif
