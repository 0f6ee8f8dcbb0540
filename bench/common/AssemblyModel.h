#ifndef BENCH_COMMON_ASSEMBLYMODEL_H
#define BENCH_COMMON_ASSEMBLYMODEL_H

class SoSeparator;

// About as many triangles as assemblyModel() has.
constexpr int assemblyModelTriangles = 100352;

// A generated model shaped like an exported CAD assembly rather than one
// mesh: 196 turned parts (flanges, bushings, pulleys, bolt heads), each a
// separator of its own with a placement, a material, its own coordinates and
// an indexed face set of 512 triangles, on a tilted grid. Coin computes the
// normals, smooth within a part's faces and creased at its edges. The
// separator comes with a reference count of 0.
SoSeparator* makeAssemblyModel();

#endif
