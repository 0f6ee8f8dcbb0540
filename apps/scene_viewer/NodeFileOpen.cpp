#include "NodeFileOpen.h"

#include "RegularFileOpen.h"

#include <Inventor/SoInput.h>
#include <Inventor/VRMLnodes/SoVRMLAudioClip.h>
#include <Inventor/VRMLnodes/SoVRMLBackground.h>
#include <Inventor/VRMLnodes/SoVRMLImageTexture.h>
#include <Inventor/errors/SoError.h>
#include <Inventor/fields/SoMFString.h>
#include <Inventor/fields/SoSFString.h>
#include <Inventor/lists/SbStringList.h>
#include <Inventor/nodes/SoBumpMap.h>
#include <Inventor/nodes/SoFragmentShader.h>
#include <Inventor/nodes/SoGeometryShader.h>
#include <Inventor/nodes/SoImage.h>
#include <Inventor/nodes/SoTexture2.h>
#include <Inventor/nodes/SoTexture3.h>
#include <Inventor/nodes/SoTextureCubeMap.h>
#include <Inventor/nodes/SoVertexShader.h>
#include <Inventor/sensors/SoFieldSensor.h>

#include <cctype>
#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The folders that Coin looks into within each of SoInput's folders, after
// the folder itself.
const char* const imageFolders[] = {"texture", "textures", "images", "pics", "pictures"};

// A kind of node that names files, and the fields that name them.
struct NamingKind {
    SoType (*type)();
    void* (*create)();
    std::vector<const char*> fields;
    // What the file is to the node, for the report.
    const char* file;
};

struct OpenFile {
    dev_t device;
    ino_t inode;
    int uses;
    // As the first node to name it gave it.
    std::string name;
};

// A field of a node that Coin made, screened as it is read, copied into or
// given a value through a connection (a VRML prototype's IS), inside the
// notification: the node's own sensors, which look for the file, run from
// Coin's queue of immediate sensors once the notification is over.
class FieldWatch : public SoFieldSensor {
public:
    explicit FieldWatch(const char* file)
        : file_(file)
    {}

    const char* file() const { return file_; }
    // Those of openFiles that the field names now.
    std::vector<int> descriptors;

private:
    void notify(SoNotList*) override;

    const char* file_;
};

// Coin's thread alone makes, reads and destroys nodes, but the registry
// costs little to guard.
std::mutex guard;
std::map<int, OpenFile> openFiles;
// Watches whose node has gone. Coin still uses the sensor as the node
// dies, after its delete callback, so a watch is deleted only when the next
// node is made, or as the process ends.
std::vector<std::unique_ptr<FieldWatch>> finished;

std::string joined(const std::string& folder, const std::string& name)
{
    if (folder.empty()) {
        return name;
    }
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Where Coin's search looks for `name`, in its order.
std::vector<std::string> candidates(const std::string& name)
{
    std::vector<std::string> paths{name};
    const SbStringList& folders = SoInput::getDirectories();
    for (int i = 0; i < folders.getLength(); ++i) {
        paths.push_back(joined(folders[i]->getString(), name));
    }
    const std::string base = name.substr(name.find_last_of("/\\") + 1);
    for (int i = 0; i < folders.getLength(); ++i) {
        const std::string folder = folders[i]->getString();
        paths.push_back(joined(folder, base));
        for (const char* inner : imageFolders) {
            paths.push_back(joined(joined(folder, inner), base));
        }
    }
    return paths;
}

// `descriptor`, or the one open on the same file already, which is then
// used once more; `descriptor` is closed then.
int registered(int descriptor, const struct stat& entry, const std::string& name)
{
    for (auto& [open, file] : openFiles) {
        if (file.device == entry.st_dev && file.inode == entry.st_ino) {
            ++file.uses;
            close(descriptor);
            return open;
        }
    }
    openFiles[descriptor] = {entry.st_dev, entry.st_ino, 1, name};
    return descriptor;
}

void release(const std::vector<int>& descriptors)
{
    for (const int descriptor : descriptors) {
        const auto file = openFiles.find(descriptor);
        if (file != openFiles.end() && --file->second.uses == 0) {
            close(descriptor);
            openFiles.erase(file);
        }
    }
}

// The image library tells a TGA file by the name's ending alone, which a
// /dev/fd name lacks: such a file is given to Coin as the path found, a
// regular file a moment before.
bool toldByItsName(const std::string& path)
{
    const auto endsIn = [&path](const std::string& ending) {
        return path.size() >= ending.size() && path.compare(path.size() - ending.size(), ending.size(), ending) == 0;
    };
    return endsIn(".tga") || endsIn(".TGA");
}

// What the node is to name instead of `name`: the /dev/fd name of the
// regular file it finds, opened and added to `opened`; nothing, with
// `refusal` said, when the first entry found is no regular file; `name`
// itself when it finds nothing.
std::string screened(const std::string& name, const char* file, std::vector<int>& opened, std::string& refusal)
{
    if (name.empty()) {
        return name;
    }
    for (const std::string& path : candidates(name)) {
        struct stat entry {};
        // A look before the open spares a device the open; the open's own
        // check stands should the entry change in between.
        if (stat(path.c_str(), &entry) != 0) {
            continue;
        }
        const bool regular = S_ISREG(entry.st_mode);
        const int descriptor = regular ? openRegularFile(path.c_str(), entry) : -1;
        if (descriptor >= 0 && toldByItsName(path)) {
            close(descriptor);
            return path;
        }
        if (descriptor >= 0) {
            const int shared = registered(descriptor, entry, name);
            opened.push_back(shared);
            return "/dev/fd/" + std::to_string(shared);
        }
        if (!regular || errno == EISDIR || errno == ENXIO) {
            if (refusal.empty()) {
                refusal = std::string("the ") + file + " " + name + " is not a regular file";
            }
            return "";
        }
    }
    return name;
}

void screenField(FieldWatch& watch)
{
    SoField* field = watch.getAttachedField();
    // A shader's source is a file's name only when its type says so.
    auto* shader = dynamic_cast<SoShaderObject*>(field->getContainer());
    if (shader != nullptr && shader->sourceType.getValue() != SoShaderObject::FILENAME) {
        return;
    }
    std::vector<int> opened;
    std::string refusal;
    {
        const std::lock_guard<std::mutex> lock(guard);
        // Without notification: the change belongs to the one that brought
        // the name, after which the node's own sensor looks for the file
        // (what this puts there), and must not start this watch again.
        const SbBool notifying = field->enableNotify(FALSE);
        if (field->isOfType(SoSFString::getClassTypeId())) {
            auto* names = static_cast<SoSFString*>(field);
            names->setValue(screened(names->getValue().getString(), watch.file(), opened, refusal).c_str());
        } else {
            // A refused name is taken out of the list: a VRML background
            // would look for an empty one, and find a folder.
            auto* names = static_cast<SoMFString*>(field);
            for (int i = 0; i < names->getNum();) {
                const std::string name = (*names)[i].getString();
                const std::string given = screened(name, watch.file(), opened, refusal);
                if (given.empty() && !name.empty()) {
                    names->deleteValues(i, 1);
                    continue;
                }
                names->set1Value(i++, given.c_str());
            }
        }
        field->enableNotify(notifying);
        release(watch.descriptors);
        watch.descriptors = opened;
    }
    if (!refusal.empty()) {
        SoError::post("%s", refusal.c_str());
    }
}

void FieldWatch::notify(SoNotList*)
{
    screenField(*this);
}

void nodeGone(void* data, SoSensor*)
{
    auto* watch = static_cast<FieldWatch*>(data);
    const std::lock_guard<std::mutex> lock(guard);
    release(watch->descriptors);
    watch->descriptors.clear();
    finished.emplace_back(watch);
}

template <class Node>
void* createdWatched();

const NamingKind namingKinds[] = {
    {SoTexture2::getClassTypeId, createdWatched<SoTexture2>, {"filename"}, "texture"},
    {SoTexture3::getClassTypeId, createdWatched<SoTexture3>, {"filenames"}, "texture"},
    {SoTextureCubeMap::getClassTypeId, createdWatched<SoTextureCubeMap>, {"filenames"}, "texture"},
    {SoBumpMap::getClassTypeId, createdWatched<SoBumpMap>, {"filename"}, "bump map"},
    {SoImage::getClassTypeId, createdWatched<SoImage>, {"filename"}, "image"},
    {SoVRMLImageTexture::getClassTypeId, createdWatched<SoVRMLImageTexture>, {"url"}, "texture"},
    {SoVRMLBackground::getClassTypeId,
     createdWatched<SoVRMLBackground>,
     {"backUrl", "bottomUrl", "frontUrl", "leftUrl", "rightUrl", "topUrl"},
     "background image"},
    {SoVRMLAudioClip::getClassTypeId, createdWatched<SoVRMLAudioClip>, {"url"}, "sound"},
    {SoVertexShader::getClassTypeId, createdWatched<SoVertexShader>, {"sourceProgram"}, "shader source"},
    {SoFragmentShader::getClassTypeId, createdWatched<SoFragmentShader>, {"sourceProgram"}, "shader source"},
    {SoGeometryShader::getClassTypeId, createdWatched<SoGeometryShader>, {"sourceProgram"}, "shader source"},
};

template <class Node>
void* createdWatched()
{
    {
        const std::lock_guard<std::mutex> lock(guard);
        finished.clear();
    }
    auto* node = new Node;
    for (const NamingKind& kind : namingKinds) {
        if (kind.type() != Node::getClassTypeId()) {
            continue;
        }
        for (const char* name : kind.fields) {
            auto* watch = new FieldWatch(kind.file);
            watch->setDeleteCallback(nodeGone, watch);
            watch->attach(node->getField(name));
        }
    }
    return node;
}

bool isDescriptorDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

void openFilesThatNodesName()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (const NamingKind& kind : namingKinds) {
            SoType::overrideType(kind.type(), kind.create);
        }
    });
}

std::string withNodeFileNames(const std::string& report)
{
    const std::string prefix = "/dev/fd/";
    std::string text = report;
    const std::lock_guard<std::mutex> lock(guard);
    for (std::string::size_type at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at)) {
        std::string::size_type end = at + prefix.size();
        while (end < text.size() && isDescriptorDigit(text[end])) {
            ++end;
        }
        const std::string digits = text.substr(at + prefix.size(), end - at - prefix.size());
        const auto file = digits.empty() || digits.size() > 9 ? openFiles.end() : openFiles.find(std::stoi(digits));
        if (file == openFiles.end()) {
            at = end;
            continue;
        }
        text.replace(at, end - at, file->second.name);
        at += file->second.name.size();
    }
    return text;
}
