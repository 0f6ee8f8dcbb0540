#ifndef APPS_COMMON_LARGESTACK_H
#define APPS_COMMON_LARGESTACK_H

#include <functional>

// Runs a program's body on a thread of its own with a stack large enough for
// deeply nested scene files, and ends the process with the status the body
// returns: from that thread, since a process forked on it has no other. Coin's reader,
// and each traversal of the graph it builds (rendering, bounding boxes,
// picking), recurse once per nesting level at about 720 bytes a level, so
// the usual 8 MiB stack ends at about 11,600 nested separators. Only this
// thread has the large stack: the stack limit stays as it was, and with it
// the stacks of the threads that libraries start (Mesa starts one a
// processor). The main thread only waits, with every signal blocked, so that
// a signal meant for the process reaches the body's thread. When no such
// thread can be made (too little address space), the body runs on the main
// thread with the stack it has; the reader's nesting limit follows the stack
// it is given (see readerStackBytes).
[[noreturn]] void runWithLargeStack(const std::function<int()>& body);

// The size of the calling thread's stack, in bytes; SIZE_MAX when unknown or
// unlimited.
std::size_t currentStackBytes();

#endif
