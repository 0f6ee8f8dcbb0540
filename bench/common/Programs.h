#ifndef BENCH_COMMON_PROGRAMS_H
#define BENCH_COMMON_PROGRAMS_H

// The programs' own list: the benchmarks open the same windows, and the
// floors copy them, so that both sides draw and handle events in windows of
// one kind.
#include <ProgramList.h>

// The size at which the in-process benchmarks draw every scene.
constexpr int benchWindowSize = 400;

#endif
