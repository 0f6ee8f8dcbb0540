#ifndef TESTS_HARDENING_SCENEFILES_H
#define TESTS_HARDENING_SCENEFILES_H

#include <cstddef>
#include <string>

// Scene files made by the tests, too large or too odd to keep in the tree.
// Each function gives the whole text of an Inventor file, header included.
// `scene` arguments are Inventor text without the header line: nodes that
// go where the function says.
namespace scenefiles {

inline const std::string header = "#Inventor V2.1 ascii\n\n";

// The text of a scene file of the tree without its header line.
std::string body(const std::string& path);

// `scene` inside `depth` separators, each the only child of the one around it.
std::string nested(int depth, const std::string& scene);
// The same with the last `cut` bytes taken off: the closing braces of the
// deepest separators are missing, so the reader fails `depth` levels down.
std::string nestedTruncated(int depth, const std::string& scene, std::size_t cut);

// `scene` beside an SoCoordinate3 that no shape uses, with enough points
// that the file is at least `bytes` long.
std::string padded(const std::string& scene, std::size_t bytes);

// `scene` inside a separator, with an instance of a node type that Inventor
// does not know after it: without a field description, which the reader
// cannot parse, or with one, which it reads as an unknown node.
std::string withUnknownNode(const std::string& scene);
std::string withDescribedUnknownNode(const std::string& scene);

} // namespace scenefiles

#endif
