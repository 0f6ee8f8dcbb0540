#ifndef APPS_SCENE_VIEWER_IMPORT_MODELFORMAT_H
#define APPS_SCENE_VIEWER_IMPORT_MODELFORMAT_H

#include <cstdint>
#include <string>
#include <string_view>

// The kinds of file the viewer reads. Coin reads Inventor and VRML, gzipped
// or not; assimp reads the others (ModelFile.h).
enum class ModelFormat { coin, stl, obj, ply, gltf, glb, threeMf, collada, threeDs, off };

// Which reader takes a file that starts with `head` (its first bytes, as
// many as there are up to 512) and is `size` bytes long, known by the name
// `path`. By content where the format has a signature: gzip, "#Inventor"
// and "#VRML" are Coin's; "glTF" a binary glTF; "ply" a PLY; a ZIP archive a
// 3MF; "<COLLADA" near the top a COLLADA file; a 3DS file's main chunk; OFF's
// header. A binary STL may begin with "solid" as an ASCII one does: it is
// the one whose size is 84 + 50 bytes for each triangle its header counts.
// Else by the name's extension, whatever its case. A file that neither tells
// goes to Coin, whose refusal names the kinds the viewer reads
// (unknownFormatProblem).
ModelFormat modelFormatOf(std::string_view head, std::uint64_t size, const std::string& path);

// The extension that assimp knows the format by, without its dot.
const char* extensionOf(ModelFormat format);

// Why a file that no reader takes is not shown: "is not an Inventor or VRML
// file" for a name that says Inventor or VRML (.iv, .wrl, .vrml, .wrz, .gz,
// or no extension at all), else a line that names every kind the viewer
// reads.
std::string unknownFormatProblem(const std::string& path);

#endif
