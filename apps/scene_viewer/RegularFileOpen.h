#ifndef APPS_SCENE_VIEWER_REGULARFILEOPEN_H
#define APPS_SCENE_VIEWER_REGULARFILEOPEN_H

#include <sys/stat.h>

// Opens `path` for reading without blocking on the way (O_NONBLOCK: a FIFO
// without a writer does not hold the open; O_NOCTTY: nor does a terminal
// become ours) and keeps it only when the open descriptor is a regular file,
// which then blocks again as any file does. `entry` is what fstat said of
// the descriptor. Returns the descriptor, or -1 with errno set: EISDIR for a
// folder, ENXIO for any other entry that is not a regular file.
int openRegularFile(const char* path, struct stat& entry);

#endif
