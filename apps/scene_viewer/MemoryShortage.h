#ifndef APPS_SCENE_VIEWER_MEMORYSHORTAGE_H
#define APPS_SCENE_VIEWER_MEMORYSHORTAGE_H

#include <string>

// From now on, an allocation by operator new that cannot be met ends the
// process with `line` on standard error and status 1, wherever it happens:
// in Coin's reader, or in a frame drawn inside GLUT's main loop, where an
// exception would have to unwind through freeglut's C code and would end in
// std::terminate's abort and a core dump. A scene file can ask Coin for any
// amount of memory (an index of 2^31 - 1, a texture of gigabytes). The line
// is written without allocating. Under AddressSanitizer the handler is never
// called: the sanitizer's operator new reports the failure itself.
void endOnMemoryShortage(const std::string& line);

// From now on, until the next call, a shortage that ends the process calls
// cleanUp(data) first, so that it leaves no part of a file behind. cleanUp
// must not allocate. A null cleanUp: nothing to clean up.
void cleanUpOnMemoryShortage(void (*cleanUp)(void* data), void* data);

// Makes `line` the one that a shortage ends the process with, as
// endOnMemoryShortage does, and returns the line it replaces, without its
// newline; an empty line takes the handler away again, as before the first
// endOnMemoryShortage, whose line is empty.
std::string exchangeShortageLine(const std::string& line);

// While on, a crash (SIGSEGV, SIGBUS) of a thread whose last failed call ran
// out of memory ends the process as a shortage does: Coin takes a null from
// malloc, which has no handler of its own, for memory and crashes on it. Any
// other crash goes on to the handler that was set before.
void treatCrashesAfterAShortageAsOne(bool on);

#endif
