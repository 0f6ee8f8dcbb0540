// The files that a scene's nodes name, looked for and opened by the viewer
// before Coin looks for them.

#include "CoinLibraries.h"
#include "NodeFileOpen.h"
#include "SceneFile.h"
#include "TexturedModels.h"

#include <e2e/TableRow.h>
#include <e2e/TemporaryDirectory.h>
#include <glutwin/GlutMaster.h>
#include <gtest/gtest.h>

#include <Inventor/VRMLnodes/SoVRMLBackground.h>
#include <Inventor/VRMLnodes/SoVRMLImageTexture.h>
#include <Inventor/fields/SoMFNode.h>
#include <Inventor/fields/SoMFString.h>
#include <Inventor/fields/SoSFNode.h>
#include <Inventor/fields/SoSFString.h>
#include <Inventor/lists/SoFieldList.h>
#include <Inventor/misc/SoChildList.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoTexture2.h>
#include <Inventor/nodes/SoVertexShader.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// What the test puts at the named path before the scene is read. A device is there already, and
// for nothing the path stays empty, so neither needs a step of its own.
enum class Entry { image, fifo, device, folder, nothing };
enum class Outcome {
    // The node names the file it found as /dev/fd/N.
    opened,
    // The node names the path it found (a TGA file).
    foundPath,
    // The name is out of the node, and the read says why.
    takenOut,
    // The name is left to Coin.
    left,
};

struct NamedFileCase : e2e::NamedRow {
    // The scene file, and the name it gives the file, both under the working
    // folder; a device stands for itself.
    std::string scene;
    std::string given;
    // Makes the scene's text from the name in `given`, so one builder serves rows with different
    // files.
    std::function<std::string(const std::string&)> contents;
    // A function, not an SoType: the table is filled before main, when Coin has not yet given its
    // classes their types. The test calls it once Coin is set up.
    SoType (*type)();
    const char* field;
    Entry entry;
    Outcome outcome;
    // readSceneFile's complaint: the viewer's when the name is taken out,
    // Coin's when it is left.
    std::string problem;
};

// The url is not written in the ImageTexture but comes through IS from the prototype's own field,
// so the name has to be found and replaced across that connection.
std::string vrml2PrototypedCube(const std::string& textureFile)
{
    return "#VRML V2.0 utf8\n"
           "PROTO Textured [ field MFString picture \""
        + textureFile
        + "\" ] {\n"
          "    Shape { appearance Appearance { texture ImageTexture { url IS picture } } geometry Box { } }\n"
          "}\n"
          "Textured { }\n";
}

// Here the image belongs to no Shape: the Background node names it itself, in one of its url
// fields.
std::string vrml2Background(const std::string& imageFile)
{
    return "#VRML V2.0 utf8\nBackground { frontUrl \"" + imageFile + "\" }\nShape { geometry Box { } }\n";
}

// The shader hangs in the node field shaderObject and is no child of the ShaderProgram, which is
// why firstOfType has to look through fields too.
std::string inventorShadedCube(const std::string& sourceFile)
{
    return "#Inventor V2.1 ascii\nSeparator {\n"
           "    ShaderProgram { shaderObject [ VertexShader { sourceProgram \""
        + sourceFile + "\" } ] }\n    Cube { }\n}\n";
}

// Begins with a space because each row puts the kind of file before it: "the texture" + this gives
// "the texture pipe is not a regular file". It has to stay above the table, which is initialised
// after it in order of definition.
const std::string notRegular = " pipe is not a regular file";

// The rows cross the kinds of node with the kinds of entry. The folder row also calls its entry
// "pipe", so that it can share the complaint. The shader row names a PNG image as its source: what
// is checked is which file gets opened, not what is in it.
const NamedFileCase namedFileCases[] = {
    {"texture2_image", "model.iv", "halves.png", inventorTexturedCube, SoTexture2::getClassTypeId, "filename",
     Entry::image, Outcome::opened, ""},
    {"texture2_fifo", "model.iv", "pipe", inventorTexturedCube, SoTexture2::getClassTypeId, "filename", Entry::fifo,
     Outcome::takenOut, "the texture" + notRegular},
    {"texture2_dev_zero", "model.iv", "/dev/zero", inventorTexturedCube, SoTexture2::getClassTypeId, "filename",
     Entry::device, Outcome::takenOut, "the texture /dev/zero is not a regular file"},
    {"texture2_folder", "model.iv", "pipe", inventorTexturedCube, SoTexture2::getClassTypeId, "filename", Entry::folder,
     Outcome::takenOut, "the texture" + notRegular},
    {"texture2_nothing", "model.iv", "halves.png", inventorTexturedCube, SoTexture2::getClassTypeId, "filename",
     Entry::nothing, Outcome::left, "Coin error in SbImage::readFile(): couldn't find 'halves.png'."},
    {"texture2_beside_the_scene_in_its_folder", "models/model.iv", "halves.png", inventorTexturedCube,
     SoTexture2::getClassTypeId, "filename", Entry::image, Outcome::opened, ""},
    {"texture2_fifo_beside_the_scene_in_its_folder", "models/model.iv", "pipe", inventorTexturedCube,
     SoTexture2::getClassTypeId, "filename", Entry::fifo, Outcome::takenOut, "the texture" + notRegular},
    {"texture2_tga", "model.iv", "halves.tga", inventorTexturedCube, SoTexture2::getClassTypeId, "filename",
     Entry::image, Outcome::foundPath, ""},
    {"image_texture_image", "model.wrl", "halves.png", vrml2TexturedCube, SoVRMLImageTexture::getClassTypeId, "url",
     Entry::image, Outcome::opened, ""},
    {"image_texture_fifo", "model.wrl", "pipe", vrml2TexturedCube, SoVRMLImageTexture::getClassTypeId, "url",
     Entry::fifo, Outcome::takenOut, "the texture" + notRegular},
    {"image_texture_dev_zero", "model.wrl", "/dev/zero", vrml2TexturedCube, SoVRMLImageTexture::getClassTypeId, "url",
     Entry::device, Outcome::takenOut, "the texture /dev/zero is not a regular file"},
    {"prototyped_image_texture_image", "model.wrl", "halves.png", vrml2PrototypedCube,
     SoVRMLImageTexture::getClassTypeId, "url", Entry::image, Outcome::opened, ""},
    {"prototyped_image_texture_fifo", "model.wrl", "pipe", vrml2PrototypedCube, SoVRMLImageTexture::getClassTypeId,
     "url", Entry::fifo, Outcome::takenOut, "the texture" + notRegular},
    {"background_image", "model.wrl", "halves.png", vrml2Background, SoVRMLBackground::getClassTypeId, "frontUrl",
     Entry::image, Outcome::opened, ""},
    {"background_fifo", "model.wrl", "pipe", vrml2Background, SoVRMLBackground::getClassTypeId, "frontUrl", Entry::fifo,
     Outcome::takenOut, "the background image" + notRegular},
    {"shader_source_file", "model.iv", "halves.png", inventorShadedCube, SoVertexShader::getClassTypeId,
     "sourceProgram", Entry::image, Outcome::opened, ""},
    {"shader_source_fifo", "model.iv", "pipe", inventorShadedCube, SoVertexShader::getClassTypeId, "sourceProgram",
     Entry::fifo, Outcome::takenOut, "the shader source" + notRegular},
};

// Runs `read`. Should it wait on the FIFO `fifo` for 5 s, the FIFO is
// opened for writing, and again at each open that waits, which ends the
// waits: a read that blocks fails the test instead of hanging it. Gives
// whether it had to.
bool waitedOnFifo(const std::string& fifo, const std::function<void()>& read)
{
    std::mutex mutex;
    std::condition_variable over;
    bool done = false;
    bool waited = false;
    // The helper thread holds the mutex except while it waits, so `waited` and `done` are touched
    // under the lock as long as both threads run.
    std::thread writer([&] {
        std::unique_lock<std::mutex> lock(mutex);
        // The long first wait leaves an unblocked read time to finish by itself. Only after it has
        // run out does the loop go over to tries 20 ms apart.
        auto wait = std::chrono::milliseconds(5000);
        // With a predicate, wait_for gives the predicate's value, so the loop ends as soon as
        // `done` is set and goes round again at each timeout.
        while (!over.wait_for(lock, wait, [&] { return done; })) {
            // Without blocking, this opens only while a reader has it open.
            const int descriptor = open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            // With no reader at the FIFO the open fails with ENXIO and nothing is noted. When it
            // succeeds, a reader was there: its open returns, and the close gives it the end of
            // the file.
            if (descriptor >= 0) {
                waited = true;
                close(descriptor);
            }
            wait = std::chrono::milliseconds(20);
        }
    });
    read();
    {
        // Set under the mutex, or the notification could fall between the helper's look at `done`
        // and its wait, and the test would sit out the whole timeout.
        const std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    over.notify_one();
    // Joining first means that the helper can no longer write `waited` when it is returned.
    writer.join();
    return waited;
}

// Through children and node fields alike: a VRML texture is a field's,
// and so is a shader object.
SoNode* firstOfType(SoNode* node, SoType type)
{
    // Node fields may hold no node, so null comes in through the recursion as well and simply
    // means nothing found. isOfType also accepts classes derived from `type`.
    if (node == nullptr || node->isOfType(type)) {
        return node;
    }
    // Gathers the children before the nodes in fields, then searches each of them in depth, so the
    // first match in that order wins. Visited nodes are not remembered: the graph must have no
    // cycles.
    std::vector<SoNode*> next;
    // A node that cannot have children gives null here, not an empty list.
    if (SoChildList* children = node->getChildren(); children != nullptr) {
        for (int i = 0; i < children->getLength(); ++i) {
            next.push_back((*children)[i]);
        }
    }
    SoFieldList fields;
    node->getFields(fields);
    for (int i = 0; i < fields.getLength(); ++i) {
        // The field's type is asked of Coin before each static_cast, which checks nothing itself.
        if (fields[i]->isOfType(SoSFNode::getClassTypeId())) {
            next.push_back(static_cast<SoSFNode*>(fields[i])->getValue());
        } else if (fields[i]->isOfType(SoMFNode::getClassTypeId())) {
            const auto* nodes = static_cast<SoMFNode*>(fields[i]);
            for (int j = 0; j < nodes->getNum(); ++j) {
                next.push_back((*nodes)[j]);
            }
        }
    }
    for (SoNode* child : next) {
        if (SoNode* found = firstOfType(child, type); found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

// Gives the names in a field of one string or of many. The field must be one of these two kinds,
// as anything that is not an SoSFString is cast to SoMFString. A single-string field gives one
// name even when it is empty, while a list may give none.
std::vector<std::string> namesIn(SoField* field)
{
    if (field->isOfType(SoSFString::getClassTypeId())) {
        return {static_cast<SoSFString*>(field)->getValue().getString()};
    }
    std::vector<std::string> names;
    const auto* list = static_cast<SoMFString*>(field);
    for (int i = 0; i < list->getNum(); ++i) {
        names.emplace_back((*list)[i].getString());
    }
    return names;
}

// Compares device and inode, so a /dev/fd/N name and an ordinary path match when they lead to one
// file. If either cannot be looked up the answer is false.
bool sameFile(const std::string& one, const std::string& other)
{
    struct stat first {};
    struct stat second {};
    return stat(one.c_str(), &first) == 0 && stat(other.c_str(), &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

class SceneViewerNodeFile : public testing::TestWithParam<NamedFileCase> {
protected:
    // Runs for the table's tests and again for the plain ones, which gtest counts as a suite of
    // their own. The plain tests can use this fixture as long as they do not call GetParam.
    static void SetUpTestSuite()
    {
        nameCoinsRuntimeLibraries();
        GlutMaster::initInventor();
    }
};

// Lays out one row's scene and entry, reads the scene, then finds the node that named the file and
// looks at what its field holds now.
TEST_P(SceneViewerNodeFile, NamesTheFileTheViewerOpenedOrIsTakenOutWithoutWaiting)
{
    const NamedFileCase& row = GetParam();
    e2e::TemporaryDirectory directory;
    // For "models/model.iv" this is the folder models under the temporary one. The entry goes in
    // there, so a name looked up from anywhere but the scene's folder would not be found.
    const std::string folder = std::filesystem::path(directory.file(row.scene)).parent_path().string();
    std::filesystem::create_directories(folder);
    // An absolute name such as /dev/zero stands as it is; "halves.png" becomes a path beside the
    // scene.
    const std::string file = row.given.front() == '/' ? row.given : folder + "/" + row.given;
    switch (row.entry) {
    case Entry::image: writeImageFile(textureHalves(), file); break;
    case Entry::fifo: ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); break;
    case Entry::folder: std::filesystem::create_directory(file); break;
    case Entry::device:
    case Entry::nothing: break;
    }
    directory.write(row.scene, row.contents(row.given));

    SceneFileRead read;
    const auto readScene = [&] { read = readSceneFile(directory.file(row.scene)); };
    // The FIFO is the one entry whose plain open for reading blocks until a writer comes, so only
    // that read needs the helper thread.
    if (row.entry == Entry::fifo) {
        EXPECT_FALSE(waitedOnFifo(file, readScene)) << "the read waited on the FIFO";
    } else {
        readScene();
    }
    // Holds for each row: a file that is refused or missing costs the scene its name, not the
    // whole read.
    ASSERT_NE(read.root, nullptr) << read.problem;
    EXPECT_EQ(read.problem, row.problem);
    SoNode* node = firstOfType(read.root, row.type());
    ASSERT_NE(node, nullptr);
    const std::vector<std::string> names = namesIn(node->getField(row.field));
    switch (row.outcome) {
    case Outcome::opened:
        ASSERT_EQ(names.size(), 1u);
        // rfind with position 0 looks only at the start, so this asks whether the name begins with
        // /dev/fd/.
        EXPECT_EQ(names[0].rfind("/dev/fd/", 0), 0u) << names[0];
        // Must come before the unref below, since the name leads to the file only while the
        // descriptor is open.
        EXPECT_TRUE(sameFile(names[0], file)) << names[0];
        break;
    case Outcome::foundPath:
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(sameFile(names[0], file)) << names[0];
        break;
    // Both forms of an emptied field pass: no names in a list, or one empty string in a single
    // field. The message is made only on failure, when there is at least one name, so front() is
    // not called on an empty vector.
    case Outcome::takenOut: EXPECT_TRUE(names.empty() || names == std::vector<std::string>{""}) << names.front(); break;
    case Outcome::left: EXPECT_EQ(names, std::vector<std::string>{row.given}); break;
    }
    read.root->unref();
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerNodeFile, testing::ValuesIn(namedFileCases), e2e::RowName());

// The two textures spell the name differently, "halves.png" and "./halves.png", so sharing cannot
// rest on comparing the strings.
TEST_F(SceneViewerNodeFile, NodesThatNameOneFileShareADescriptorThatClosesWithTheLast)
{
    e2e::TemporaryDirectory directory;
    writeImageFile(textureHalves(), directory.file("halves.png"));
    directory.write("model.iv",
                    "#Inventor V2.1 ascii\nSeparator {\n"
                    "    Texture2 { filename \"halves.png\" } Cube { }\n"
                    "    Texture2 { filename \"./halves.png\" } Sphere { }\n}\n");
    const SceneFileRead read = readSceneFile(directory.file("model.iv"));
    ASSERT_NE(read.root, nullptr) << read.problem;
    // The Separator's children are Texture2, Cube, Texture2, Sphere, which puts the textures at 0
    // and 2.
    const auto* first = static_cast<SoTexture2*>(read.root->getChild(0));
    const auto* second = static_cast<SoTexture2*>(read.root->getChild(2));
    const std::string name = first->filename.getValue().getString();
    EXPECT_EQ(second->filename.getValue().getString(), name);
    ASSERT_EQ(name.rfind("/dev/fd/", 0), 0u) << name;
    // "/dev/fd/" is 8 characters long, so "/dev/fd/12" gives 12.
    const int descriptor = std::stoi(name.substr(8));
    // F_GETFD changes nothing and fails only for a number that is not an open descriptor, which
    // makes it a plain test of openness.
    EXPECT_GE(fcntl(descriptor, F_GETFD), 0);
    // Coin read the image through it.
    SbVec2s size;
    int components = 0;
    first->image.getValue(size, components);
    EXPECT_EQ(size[0], textureHalves().width());
    // Only a whole name is put back: with descriptor 12, "/dev/fd/12" becomes halves.png, but
    // "/dev/fd/120" is another descriptor's and stays.
    EXPECT_EQ(withNodeFileNames("cannot use " + name + ", " + name + "0"), "cannot use halves.png, " + name + "0");

    // Lets go of the root and with it both textures, the last users of the descriptor.
    read.root->unref();
    // Cleared so that the EBADF below can only come from this fcntl. Nothing may open a file in
    // between, as it could be given the same number again.
    errno = 0;
    EXPECT_EQ(fcntl(descriptor, F_GETFD), -1);
    EXPECT_EQ(errno, EBADF);
}

// The file is a regular one, so the viewer opens it, and it is Coin that fails on its contents.
// Coin knew it as /dev/fd/N, yet the complaint has to show the scene's name.
TEST_F(SceneViewerNodeFile, CoinsComplaintNamesTheFileAsTheSceneDoes)
{
    e2e::TemporaryDirectory directory;
    directory.write("broken.png", "no picture");
    directory.write("model.iv", inventorTexturedCube("broken.png"));
    const SceneFileRead read = readSceneFile(directory.file("model.iv"));
    ASSERT_NE(read.root, nullptr) << read.problem;
    EXPECT_EQ(read.problem, "line 6: Could not read texture file 'broken.png'");
    read.root->unref();
}

} // namespace
