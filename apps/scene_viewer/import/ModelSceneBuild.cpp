/*
 * Builds the Coin graph of a screened assimp scene, with shape hints ahead of the model so that
 * they govern every shape below. GraphBuild first makes the materials and indexes the cameras by
 * name, then walks the nodes with a stack of its own and makes a mesh's separator when a node
 * first uses it. It holds references to the meshes and materials while it works, and drops them
 * once the graph hangs under the root and holds its own. Screening must come first: indices and
 * child pointers are used here unchecked.
 */
#include "ModelSceneBuild.h"

#include "InventorName.h"
#include "ModelMaterials.h"
#include "ModelMeshNode.h"
#include "ModelViewpoint.h"

#include <Inventor/SbMatrix.h>
#include <Inventor/VRMLnodes/SoVRMLViewpoint.h>
#include <Inventor/nodes/SoMatrixTransform.h>
#include <Inventor/nodes/SoSeparator.h>
#include <Inventor/nodes/SoShapeHints.h>
#include <assimp/scene.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Between a cube's faces (90 degrees, kept sharp) and a fine tessellation's
// (smoothed).
constexpr float creaseAngle = 0.6f;

// assimp's matrices act on column vectors, Inventor's on row vectors.
SbMatrix matrixOf(const aiMatrix4x4& m)
{
    // SbMatrix takes its values row by row, so passing assimp's columns transposes the matrix. A
    // move of 5 along x is a4 = 5 in assimp and lands first in the last row, where Inventor looks
    // for it.
    return SbMatrix(m.a1, m.b1, m.c1, m.d1, m.a2, m.b2, m.c2, m.d2, m.a3, m.b3, m.c3, m.d3, m.a4, m.b4, m.c4, m.d4);
}

class GraphBuild {
public:
    GraphBuild(aiScene& scene, ModelTextures& textures)
        : scene_(scene)
        , materials_(scene, textures)
        , meshes_(scene.mNumMeshes, nullptr)
    {
        for (unsigned int i = 0; i < scene.mNumCameras; ++i) {
            if (scene.mCameras != nullptr && scene.mCameras[i] != nullptr) {
                cameras_.emplace(scene.mCameras[i]->mName.C_Str(), scene.mCameras[i]);
            }
        }
    }

    ~GraphBuild()
    {
        for (SoSeparator* mesh : meshes_) {
            if (mesh != nullptr) {
                mesh->unref();
            }
        }
    }

    GraphBuild(const GraphBuild&) = delete;
    GraphBuild& operator=(const GraphBuild&) = delete;

    // Without recursion: the hierarchy is as deep as screenModel allows.
    SoSeparator* graph()
    {
        SoSeparator* top = separatorOf(*scene_.mRootNode);
        std::vector<std::pair<const aiNode*, SoSeparator*>> waiting{{scene_.mRootNode, top}};
        while (!waiting.empty()) {
            const auto [node, separator] = waiting.back();
            waiting.pop_back();
            // Children are added in order; their own children wait.
            std::vector<std::pair<const aiNode*, SoSeparator*>> children;
            for (unsigned int i = 0; i < node->mNumChildren; ++i) {
                SoSeparator* child = separatorOf(*node->mChildren[i]);
                separator->addChild(child);
                children.emplace_back(node->mChildren[i], child);
            }
            // Put on in reverse, so that the first child is taken off next and the walk is depth
            // first. With children A and B the stack ends in B, A, and A's subtree is done before
            // B's.
            waiting.insert(waiting.end(), children.rbegin(), children.rend());
        }
        return top;
    }

private:
    // The order inside the separator matters: the transformation must come first to move the
    // meshes, the viewpoint and the child separators that graph() adds afterwards.
    SoSeparator* separatorOf(const aiNode& node)
    {
        auto* separator = new SoSeparator;
        nameAsInventorAllows(*separator, node.mName.C_Str());
        if (!node.mTransformation.IsIdentity()) {
            auto* transform = new SoMatrixTransform;
            transform->matrix = matrixOf(node.mTransformation);
            separator->addChild(transform);
        }
        for (unsigned int i = 0; i < node.mNumMeshes; ++i) {
            separator->addChild(mesh(node.mMeshes[i]));
        }
        // One camera is taken even if several share the name.
        const auto camera = cameras_.find(node.mName.C_Str());
        if (camera != cameras_.end()) {
            separator->addChild(modelViewpoint(*camera->second));
        }
        return separator;
    }

    SoSeparator* mesh(unsigned int index)
    {
        // Building a second time is not possible, as modelMeshNode frees the mesh's arrays. Later
        // uses get the separator already made.
        if (meshes_[index] == nullptr) {
            aiMesh& source = *scene_.mMeshes[index];
            meshes_[index] = modelMeshNode(source, materials_.material(source.mMaterialIndex),
                                           materials_.texture(source.mMaterialIndex));
            meshes_[index]->ref();
        }
        return meshes_[index];
    }

    aiScene& scene_;
    ModelMaterials materials_;
    std::vector<SoSeparator*> meshes_;
    std::multimap<std::string, const aiCamera*> cameras_;
};

} // namespace

SoSeparator* modelSceneGraph(aiScene& scene, ModelTextures& textures)
{
    auto* root = new SoSeparator;
    // Held during the build, so that a passing ref and unref inside Coin cannot delete the root.
    root->ref();
    auto* hints = new SoShapeHints;
    hints->vertexOrdering = SoShapeHints::COUNTERCLOCKWISE;
    hints->shapeType = SoShapeHints::UNKNOWN_SHAPE_TYPE;
    hints->creaseAngle = creaseAngle;
    root->addChild(hints);
    {
        GraphBuild build(scene, textures);
        root->addChild(build.graph());
    }
    // Takes the count back to 0 without deleting, which leaves the first reference to the caller.
    root->unrefNoDelete();
    return root;
}
