#ifndef APPS_COMMON_PROGRAMHELP_H
#define APPS_COMMON_PROGRAMHELP_H

// Answers "--help" and "-h": when any argument is one of them, prints the
// program's usage on standard output, followed by what every program shares
// (the keys that close it, the window's menu, the exit statuses), and ends
// the process with status 0. Any other command line is left alone.
//
// `synopsis` follows the program's name on the usage line (for the clock
// "[FILE]", empty for the others); `description` says what the program shows
// and what the mouse does there, one or more lines, each ending in "\n".
// Call it first in main: glutInit would fail without a display, and would
// take its own options out of argv.
void answerHelp(int argc, char** argv, const char* synopsis, const char* description);

#endif
