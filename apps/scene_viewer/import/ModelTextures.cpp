/*
 * Finds a model's textures by name and turns them into SoTexture2 nodes, each name being looked up
 * once. A name is tried among the scene's embedded textures first and then as a file near the
 * model. Raw texels are copied directly, while compressed images and files go through decoded(),
 * which has Coin read them from a path. A failure gives a null node and leaves a message, so the
 * model can still be shown without that texture.
 */
#include "ModelTextures.h"

#include "RegularFileOpen.h"
#include "WholeWrite.h"

#include <Inventor/SbImage.h>
#include <Inventor/SbString.h>
#include <Inventor/nodes/SoTexture2.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string folderOf(const std::string& path)
{
    const std::string::size_type slash = path.find_last_of('/');
    // The slash is kept so that a name can be appended directly: "models/car.obj" gives "models/".
    // A bare file name gives nothing, which leaves texture names relative to the working
    // directory.
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

bool endsInTga(const std::string& path)
{
    if (path.size() < 4) {
        return false;
    }
    std::string ending = path.substr(path.size() - 4);
    std::transform(ending.begin(), ending.end(), ending.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ending == ".tga";
}

// assimp's texels run from the top row down, ARGB in memory order b, g, r,
// a; Coin's image rows from the bottom up.
SoTexture2* texelTexture(const aiTexture& texture)
{
    const unsigned int width = texture.mWidth;
    const unsigned int height = texture.mHeight;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    for (unsigned int y = 0; y < height; ++y) {
        for (unsigned int x = 0; x < width; ++x) {
            // Flips the rows: in an image 3 high, y = 0 reads assimp's row 2 and y = 2 reads its
            // row 0.
            const aiTexel& texel = texture.pcData[static_cast<std::size_t>(height - 1 - y) * width + x];
            unsigned char* pixel = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            pixel[0] = texel.r;
            pixel[1] = texel.g;
            pixel[2] = texel.b;
            pixel[3] = texel.a;
        }
    }
    auto* node = new SoTexture2;
    node->image.setValue(SbVec2s(static_cast<short>(width), static_cast<short>(height)), 4, pixels.data());
    return node;
}

} // namespace

ModelTextures::ModelTextures(const aiScene& scene, const std::string& modelPath)
    : scene_(scene)
    , folder_(folderOf(modelPath))
{}

ModelTextures::~ModelTextures()
{
    for (auto& [name, node] : made_) {
        if (node != nullptr) {
            node->unref();
        }
    }
}

SoTexture2* ModelTextures::texture(const std::string& name)
{
    // Failures are remembered as null nodes too, so a bad texture used by many materials is read
    // and reported once.
    const auto known = made_.find(name);
    if (known != made_.end()) {
        return known->second;
    }
    bool found = false;
    SoTexture2* node = embedded(name, found);
    // When found is true and the node null, the name belonged to an embedded texture that failed,
    // and no file is looked for.
    if (!found) {
        node = fromFile(name);
    }
    if (node != nullptr) {
        // This reference is the map's own, given back in the destructor; a caller that keeps the
        // node takes another.
        node->ref();
    }
    made_[name] = node;
    return node;
}

SoTexture2* ModelTextures::embedded(const std::string& name, bool& found)
{
    const aiTexture* texture = scene_.GetEmbeddedTexture(name.c_str());
    found = texture != nullptr;
    if (texture == nullptr) {
        // "*N" that names no texture of the file is no file's name either.
        found = !name.empty() && name[0] == '*';
        if (found) {
            fail("the texture " + name + " is not in the file");
        }
        return nullptr;
    }
    // In assimp a height of 0 marks a compressed image, and any other height means plain texels.
    if (texture->mHeight > 0) {
        // Coin holds an image's size in shorts, whose largest value is 32767; a larger one would
        // not survive the cast in texelTexture.
        if (texture->pcData == nullptr || texture->mWidth > 32767 || texture->mHeight > 32767) {
            fail("the texture " + name + " is not an image the viewer shows");
            return nullptr;
        }
        return texelTexture(*texture);
    }
    // A compressed image, mWidth bytes of it, for the image library to
    // read as it reads a file.
    const int memory = memfd_create("texture", MFD_CLOEXEC);
    if (memory < 0) {
        fail("the texture " + name + " cannot be read: " + std::strerror(errno));
        return nullptr;
    }
    SoTexture2* node = nullptr;
    if (texture->pcData == nullptr
        || !writeWhole(memory, std::string(reinterpret_cast<const char*>(texture->pcData), texture->mWidth))) {
        fail("the texture " + name + " cannot be read: " + std::strerror(errno));
    } else {
        // Opening the path under /dev/fd starts a fresh read at offset 0, although the write left
        // this descriptor at the end. The descriptor must stay open until the image is decoded.
        node = decoded(name, "/dev/fd/" + std::to_string(memory));
    }
    close(memory);
    return node;
}

SoTexture2* ModelTextures::fromFile(const std::string& name)
{
    std::string given = name;
    std::replace(given.begin(), given.end(), '\\', '/');
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is
    // taken.
    const std::string base = given.substr(given.find_last_of('/') + 1);
    // For a model in "models/", the name "art\wood.png" is tried as "models/art/wood.png" and then
    // as "models/wood.png". The second helps when a file names folders of the machine it was made
    // on.
    std::vector<std::string> candidates{given.empty() || given[0] == '/' ? given : folder_ + given};
    if (folder_ + base != candidates.front()) {
        candidates.push_back(folder_ + base);
    }
    for (const std::string& path : candidates) {
        // Paths are noted before the look, so those where nothing was found are listed as well,
        // each once.
        if (std::find(paths_.begin(), paths_.end(), path) == paths_.end()) {
            paths_.push_back(path);
        }
        struct stat entry {};
        // A look before the open spares a device the open.
        if (stat(path.c_str(), &entry) != 0) {
            // Only a path that stat cannot reach passes the search on to the next candidate; once
            // something is found, its result is final, even a failure.
            continue;
        }
        const int descriptor = S_ISREG(entry.st_mode) ? openRegularFile(path.c_str(), entry) : -1;
        if (descriptor < 0) {
            fail("the texture " + name + " is not a regular file");
            return nullptr;
        }
        // The image library tells a TGA image by its name alone, which a
        // descriptor's name lacks: such a file is read by the path found, a
        // regular file a moment before.
        SoTexture2* node = decoded(name, endsInTga(path) ? path : "/dev/fd/" + std::to_string(descriptor));
        close(descriptor);
        return node;
    }
    fail("the texture " + name + " is not there");
    return nullptr;
}

SoTexture2* ModelTextures::decoded(const std::string& name, const std::string& imagePath)
{
    SbImage image;
    SbVec2s size;
    int components = 0;
    const unsigned char* pixels = nullptr;
    // The pixels belong to the local SbImage, so they have to be copied into the node's field
    // before this method returns.
    if (image.readFile(SbString(imagePath.c_str()))) {
        pixels = image.getValue(size, components);
    }
    // Coin's textures have 1 to 4 components: grey, grey with alpha, RGB and RGBA.
    if (pixels == nullptr || size[0] <= 0 || size[1] <= 0 || components < 1 || components > 4) {
        fail("the texture " + name + " cannot be read as an image");
        return nullptr;
    }
    auto* node = new SoTexture2;
    node->image.setValue(size, components, pixels);
    return node;
}

void ModelTextures::fail(const std::string& problem)
{
    // Only the first problem is kept; later textures are still tried, but their failures leave no
    // message.
    if (problem_.empty()) {
        problem_ = problem + "; the model shows without it";
    }
}
