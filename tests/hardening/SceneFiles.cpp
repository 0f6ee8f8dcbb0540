/*
 * Builds scene texts in memory as plain strings, without parsing them. The results differ in
 * depth, size, completeness or an unknown node.
 */
#include "SceneFiles.h"

#include <e2e/TemporaryDirectory.h>

#include <stdexcept>

namespace scenefiles {

std::string body(const std::string& path)
{
    const std::string text = e2e::readFile(path);
    if (text.rfind("#Inventor", 0) != 0) {
        throw std::runtime_error(path + " is not an Inventor file");
    }
    // Cuts after the first line break only, so a blank line below the header stays.
    return text.substr(text.find('\n') + 1);
}

std::string nested(int depth, const std::string& scene)
{
    const std::string open = "Separator {\n";
    const std::string close = "}\n";
    std::string text;
    // Reserves the exact final size: each level costs 12 bytes to open and 2 to close, so a depth
    // of 1000 adds 14,000.
    text.reserve(header.size() + depth * (open.size() + close.size()) + scene.size());
    text += header;
    for (int level = 0; level < depth; ++level) {
        text += open;
    }
    text += scene;
    for (int level = 0; level < depth; ++level) {
        text += close;
    }
    return text;
}

std::string nestedTruncated(int depth, const std::string& scene, std::size_t cut)
{
    std::string text = nested(depth, scene);
    // A cut of 200 removes 100 closing lines of 2 bytes; a cut of the whole length or more gives
    // an empty string.
    text.resize(text.size() > cut ? text.size() - cut : 0);
    return text;
}

std::string padded(const std::string& scene, std::size_t bytes)
{
    std::string text = header + "Separator {\n" + scene + "Coordinate3 { point [\n";
    const std::string point = "1.25 -2.5 3.75,\n";
    text.reserve(bytes + point.size() + 32);
    // Stops at most 15 bytes past the target, as a point line has 16; a scene already long enough
    // gets no points.
    while (text.size() < bytes) {
        text += point;
    }
    text += "] }\n}\n";
    return text;
}

std::string withUnknownNode(const std::string& scene)
{
    return header + "Separator {\n" + scene + "Gizmo { size 2 }\n}\n";
}

std::string withDescribedUnknownNode(const std::string& scene)
{
    return header + "Separator {\n" + scene + "Gizmo { fields [ SFFloat size ] size 2 }\n}\n";
}

} // namespace scenefiles
