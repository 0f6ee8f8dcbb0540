#ifndef TESTS_APPS_SCENE_VIEWER_HOSTILESCENES_H
#define TESTS_APPS_SCENE_VIEWER_HOSTILESCENES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Scene files made to break a viewer: graphs that contain themselves, deep
// nesting, huge names and counts, and files that ask for more memory than
// there is. Functions, not constants: some are megabytes long, and the
// tests' tables are built before main.

// An Inventor file whose braces nest `depth` levels deep: a red cube inside
// `depth` - 1 separators.
std::string nestedToDepth(int depth);
// An Inventor file with a cube named by `bytes` letters.
std::string cubeNamed(std::size_t bytes);
// An Inventor file whose chain of `levels` separators, named "Deep", is used
// again at the bottom of another chain as long, and once more at the top:
// nested `levels` + 1 levels deep in its text, twice as deep as a graph.
std::string sharedChainUsedDeeper(int levels);
// A VRML Extrusion whose cross-section of `section` points is swept along a
// spine of `spine`: 44 KB of text for nine million quads at 3000 by 3000.
std::string extrusionOf(int section, int spine);
// Repetitions inside repetitions: a MultipleCopy of two copies of an Array
// of 1000 by 100 copies of an Array of five cubes, a million cubes from a
// file of 200 bytes.
std::string nestedRepetitions();
// A separator with a cube, used twice by a group that is used twice by the
// next, `levels` times over: the cube is drawn about 2^(levels + 1) times.
std::string sharedDoubling(int levels);
// An Inventor file whose NURBS surface asks for `u` by `v` control points of
// the 3 coordinates in effect, after a comment of `comment` bytes.
std::string nurbsSurfaceAfterComment(int u, int v, std::size_t comment);
// A NURBS surface of order 4 on `n` by `n` control points, (n - 3)^2
// patches, drawn at `complexity`.
std::string nurbsSurfaceGrid(int n, const std::string& complexity);
// The scene that the Inventor text `text` holds, in Inventor's binary
// format; initialises Inventor.
std::string binaryOf(const std::string& text);
// The parts of a binary Inventor file, for files that Coin's writer cannot
// make: its header line, a string (its length, its bytes, padded to four)
// and a number, as Coin reads them.
std::string binaryHeader();
std::string binaryString(const std::string& text);
std::string binaryNumber(std::int32_t number);
// `bytes` with the one place that holds `from` holding `to` instead.
std::string replacedOnce(const std::string& bytes, const std::string& from, const std::string& to);
// An Inventor file whose FontStyle is named, in quotes, by `bytes` letters.
std::string fontNamed(std::size_t bytes);
// An Inventor file with a Label of 71,000 bytes in quotes, behind an Info
// string without quotes that ends in #: Coin reads a string without quotes
// up to white space, # included, and then the label over its many lines,
// which a scan that takes the # for a comment's sees as no string at all.
std::string labelBehindAHash();
// DEF K `kit` { `part` Separator { USE K } }: a nodekit one of whose parts
// holds the kit itself, as text or in Inventor's binary format.
std::string kitUsingItself(const std::string& kit, const std::string& part);
std::string binaryKitUsingItself(const std::string& kit, const std::string& part);
// A binary Inventor file of a cube inside `levels` nested separators.
std::string binaryNestedToDepth(int levels);
// An Inventor file of a cube inside `levels` nested separators, each
// with an Info whose string, without quotes, is two closing braces: a scan
// that takes every brace for one of a node sees no nesting at all.
std::string nestingHiddenInStrings(int levels);
// Writes `head`, then `repeated` `times` over, then `tail`, compressed with
// gzip, to `path`, without holding the whole text in memory.
void writeGzipped(const std::string& path, const std::string& head, const std::string& repeated, std::size_t times,
                  const std::string& tail);
// An Inventor file with `points` points, compressed with gzip into `path`:
// 50 million points make a file of half a megabyte that Coin reads into
// 600 MB.
void writeGzippedPoints(const std::string& path, std::size_t points);
// A binary Inventor file with `points` points at the origin, compressed with
// gzip into `path`: counts that the bytes after them fill, so that Coin
// allocates for them all. 10 million points make 120 MB that compress to
// about 120 KB.
void writeGzippedBinaryPoints(const std::string& path, std::int32_t points);
// The viewer's address space (prlimit --as) in the tests of a memory
// shortage: far more than it needs for a small scene, far less than what the
// files above ask Coin for.
constexpr unsigned long shortageAddressSpace = 512ul << 20;
// An Inventor file with a Text2 for each of `strings`. Coin reports a string
// that is not UTF-8 whenever it lays it out (for a bounding box, for every
// frame), quoting it as it is.
std::string coinReportedScene(const std::vector<std::string>& strings);
// Coin's report of a string it could not decode, as the viewer shows it
// after "PROGRAM: FILE: ", with the string escaped as `shown`.
std::string undecodedStringReport(const std::string& shown);

#endif
