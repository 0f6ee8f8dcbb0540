#ifndef BENCH_COMMON_GRIDMODEL_H
#define BENCH_COMMON_GRIDMODEL_H

class SoSeparator;

// The model sizes of the growing-scene benchmarks, in triangles.
constexpr int gridModelSizes[] = {10000, 100000, 1000000};

// A generated model of about the given number of triangles: a rippled square
// sheet, one triangle strip per row of its grid, lit from both sides. Both
// sides of a benchmark build it with the same call, so they draw the same
// triangles in the same order. The separator comes with a reference count of
// 0; Coin computes the normals when it first draws it.
SoSeparator* makeGridModel(int triangles);

#endif
