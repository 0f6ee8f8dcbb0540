#ifndef APPS_SCENE_VIEWER_IMPORT_MODELTEXTURES_H
#define APPS_SCENE_VIEWER_IMPORT_MODELTEXTURES_H

#include <map>
#include <string>
#include <vector>

struct aiScene;
class SoTexture2;

// The textures of a model's materials as Coin nodes, each made once for its
// name and held (referenced) until this goes. A name is an embedded texture
// of the file (a glb's images, a glTF's data URIs, a COLLADA's or 3MF's
// images, "*N" or as named) or a file: as named, relative to the model's
// folder, else the name's last part beside the model (files written on
// another system name folders there that are not here). A file is opened as
// the viewer opens any file it reads (openRegularFile) and read by Coin's
// image library from the open descriptor, so that a FIFO or a device never
// blocks it; compressed images inside the model are handed to it the same
// way from a memory file. The images are read into the nodes at once. A
// texture that cannot be had is left out: the model shows untextured, and
// problem() says why. One thread, after Inventor is initialised.
class ModelTextures {
public:
    // `modelPath` is the model's path as typed, whose folder names are
    // relative to.
    ModelTextures(const aiScene& scene, const std::string& modelPath);
    ~ModelTextures();
    ModelTextures(const ModelTextures&) = delete;
    ModelTextures& operator=(const ModelTextures&) = delete;

    // The node for the texture `name`, or null when it cannot be shown.
    SoTexture2* texture(const std::string& name);

    // Every path looked at for a texture, each once.
    const std::vector<std::string>& paths() const { return paths_; }
    // "the texture NAME is not there", "... is not a regular file", "...
    // cannot be read as an image", for the first that failed; empty when
    // none did.
    const std::string& problem() const { return problem_; }

private:
    SoTexture2* embedded(const std::string& name, bool& found);
    SoTexture2* fromFile(const std::string& name);
    SoTexture2* decoded(const std::string& name, const std::string& imagePath);
    void fail(const std::string& problem);

    const aiScene& scene_;
    std::string folder_;
    std::map<std::string, SoTexture2*> made_;
    std::vector<std::string> paths_;
    std::string problem_;
};

#endif
