#ifndef BENCH_FRAMEWORK_PROGRAMWINDOWS_H
#define BENCH_FRAMEWORK_PROGRAMWINDOWS_H

#include <string>

class GlutWindowInventor;

// Opens a window of the benchmarks' size with the scene of the program named,
// built by the program's own scene function. GlutMaster::init must have run.
// Like the programs' own windows, it lives until the process ends.
GlutWindowInventor& openProgramWindow(const std::string& program);

#endif
