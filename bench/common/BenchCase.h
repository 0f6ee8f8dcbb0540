#ifndef BENCH_COMMON_BENCHCASE_H
#define BENCH_COMMON_BENCHCASE_H

#include <functional>
#include <string>

// One measured operation. The framework's benchmark and its floor define
// cases of the same names, so that the figures pair them up by name.
struct BenchCase {
    std::string name;
    // One iteration: what is timed and counted.
    std::function<void()> step;
    // Brings the scene into the state that step needs (a drag under way, say),
    // and end takes it back out; neither is measured.
    std::function<void()> begin = [] {};
    std::function<void()> end = [] {};
};

#endif
