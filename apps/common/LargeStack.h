#ifndef APPS_COMMON_LARGESTACK_H
#define APPS_COMMON_LARGESTACK_H

// Gives the process a main-thread stack large enough for deeply nested scene
// files. Coin's reader, and each traversal of the graph it builds (rendering,
// bounding boxes, picking), recurse once per nesting level at about 720 bytes
// a level, so the usual 8 MiB stack ends at about 11,600 nested separators.
// Linux sizes the main thread's stack from the stack limit in force when the
// program starts, so when the soft limit is below 256 MiB this raises it (as
// far as the hard limit allows) and starts the same executable afresh, by its
// file's path, with the same argv, keeping the process id, the process's name,
// the environment and every open file; the new start finds the limit raised
// and returns. It also returns, leaving the stack as it is, when the limit
// cannot be raised, when the restart fails, or under valgrind, whose own
// stack does not follow the limit and which a restart would leave behind.
// Call it first in main, before anything opens a connection or a file.
void ensureLargeStack(char** argv);

#endif
