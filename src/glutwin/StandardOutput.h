#ifndef GLUTWIN_STANDARDOUTPUT_H
#define GLUTWIN_STANDARDOUTPUT_H

#include "glutwin/Export.h"

#include <string>

// Standard output as the library's windows and the programs write to it (a
// capture's "Saved ..." line, a program's own lines), and the check that a
// program makes of it as it ends. A write fails long before the program
// ends, and by then the reason (its errno) is gone; this keeps the first
// reason for the end. Static members only; use it only from the thread that
// runs GLUT's main loop.
class GLUTWIN_EXPORT StandardOutput {
public:
    StandardOutput() = delete;

    // Writes `text` and flushes it at once, so that whoever reads the output
    // sees each line as it comes.
    static void write(const std::string& text);

    // From now on, as the process ends through exit() or a return from main,
    // it checks that all it wrote reached standard output; when not, it ends
    // with status 1, whatever its status was to be, after one line on
    // standard error: "NAME: cannot write to standard output: REASON". A
    // standard output closed at the start fails only what is written to it;
    // its descriptor is taken up meanwhile, so that no file or connection
    // the program opens gets that number and the lines. Call it once, first
    // thing in main.
    static void checkAtExit(const std::string& programName);
};

#endif
