#ifndef APPS_COMMON_PROGRAMSTART_H
#define APPS_COMMON_PROGRAMSTART_H

#include "ProgramEntry.h"

// Whether a program reads scene files that may nest deeper than the usual
// stack allows Inventor to read and draw (see runWithLargeStack).
enum class StackNeed { usual, large };

// What every program does before it opens its window, in the order that
// matters: answers --help (before glutInit, which would fail without a
// display and takes its own options out of argv), and initialises GLUT and
// Inventor. `synopsis` and `description` are those of answerHelp.
void startProgram(int argc, char** argv, const char* synopsis, const char* description);

// The whole of a program of the program list that takes no arguments of its
// own: starts it, opens its entry's window with its scene and runs GLUT's
// main loop, on a thread with a large stack when the program needs one. The
// loop does not return: the process ends, with status 1, when the window
// closes.
void runProgram(int argc, char** argv, const ProgramEntry& program, const char* description,
                StackNeed stack = StackNeed::usual);

#endif
