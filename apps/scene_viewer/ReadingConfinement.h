#ifndef APPS_SCENE_VIEWER_READINGCONFINEMENT_H
#define APPS_SCENE_VIEWER_READINGCONFINEMENT_H

#include <string>

// Takes from the calling process, for good, for each of its threads and for
// every thread it starts from now on, what reading and counting a scene file
// and writing its pictures into files made already never need, so that a
// file that takes over Coin's reader cannot use it: starting programs
// (execve, execveat), sockets of any kind but a local one (no network), and
// opening or making a file for writing (open, openat and creat with write
// access, O_CREAT or O_TRUNC). Each such call fails with EPERM. Descriptors
// open already (standard output) stay as they are. Through seccomp; returns
// why it could not be done, or an empty string.
std::string confineToReading();

#endif
