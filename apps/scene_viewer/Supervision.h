#ifndef APPS_SCENE_VIEWER_SUPERVISION_H
#define APPS_SCENE_VIEWER_SUPERVISION_H

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// The viewer's work on a scene file runs in a child process, watched by the
// process that the user started, so that whatever a file makes Coin do (a
// crash, a hang, an endless first frame) ends with one line naming the file
// and status 1 instead of a core dump or a viewer that never answers. The
// watching parent forks before Coin is initialised and before any X
// connection: it holds no more than the program held at that point, and
// sleeps in one blocking wait.

// What the child is doing, as the parent reports it when the child dies or
// stalls in it.
enum class WorkPhase : char {
    reading = 'r',
    drawing = 'd',
    counting = 'c',
    writingPictures = 'w',
    // The first frame is on the screen: from here on the user drives, and
    // no stall is the file's.
    shown = 's',
};

// How long the child may go without progress in any phase but `shown`
// before the parent ends it. Coin's reader reports each chunk of the file
// within milliseconds, a first frame of a hundred thousand triangles takes
// under a second here (a few under the sanitizers), and a megabyte of text,
// which Coin lays out in quadratic time, five: twenty seconds leaves every
// file the viewer can show room on a busy machine, and still ends a hang in
// a time a user waits.
constexpr int stallSeconds = 20;

// What a child that was ended by `signal` in `phase` did, for the line:
// "reading it crashed the scene reader (segmentation fault)".
std::string crashedIn(WorkPhase phase, int signal);

// What a child that made no progress for stallSeconds in `phase` did:
// "reading it stalled (no progress for 20 s)".
std::string stalledIn(WorkPhase phase);

// Forks. The parent never returns: it waits for the child, forwarding
// SIGINT, SIGTERM and SIGHUP to it, and ends as the child did: with its exit
// status, by the same signal when the child was ended by one that asks a
// program to end, and otherwise (a crash, or a stall it ended itself) with
// one line on standard error, headed by `programName`, and status 1. The
// line names the file of `fileNames` (the scene files as typed) that the
// child last said it reads or counts (reportFile), the first until it says
// one; a fault of drawing them names them together (namesTogether). The child returns, in phase `reading`, and
// dies with the parent. When the fork fails the program goes on unwatched.
// A child that did not end by itself (a crash, a stall, a signal) could not
// remove what it left: `leftBehind`, unless empty, is called in the parent
// with the child's process id first, also after any status but 0. Call once, before anything opens a
// connection or starts a thread.
void runSupervised(const std::string& programName, const std::vector<std::string>& fileNames,
                   std::function<void(pid_t child)> leftBehind = {});

// Tell the parent, in the child: the work has moved on to `phase`; each
// call is progress too.
void reportPhase(WorkPhase phase);

// Tell the parent, in the child: the work of reading and counting is on
// file `index` of runSupervised's `fileNames` now.
void reportFile(std::size_t index);

// Tell the parent, in the child, that the current phase has moved on; cheap
// enough for every chunk read (at most one report every 100 ms).
void reportProgress();

// Closes the child's end of the reports, in a process forked from the child
// that must not speak for it.
void closeSupervisionReports();

#endif
