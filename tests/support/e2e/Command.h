#ifndef TESTS_SUPPORT_E2E_COMMAND_H
#define TESTS_SUPPORT_E2E_COMMAND_H

#include "Wait.h"

#include <string>
#include <vector>

namespace e2e {

struct CommandResult {
    int exitStatus = -1; // -1 when it did not exit normally (signal, timeout)
    std::string standardOutput;
    std::string standardError;
};

// Runs a tool (xdotool, import, convert) to its end with DISPLAY set to
// `display` (empty: inherited); argv[0] is looked up in PATH. A tool that
// does not end within `timeout` is killed and reported with status -1.
CommandResult runCommand(const std::vector<std::string>& argv, const std::string& display,
                         Milliseconds timeout = Milliseconds(30000));

// Like runCommand, but throws std::runtime_error naming the command and its
// standard error unless it exits with status 0; returns its standard output.
std::string runChecked(const std::vector<std::string>& argv, const std::string& display,
                       Milliseconds timeout = Milliseconds(30000));

} // namespace e2e

#endif
