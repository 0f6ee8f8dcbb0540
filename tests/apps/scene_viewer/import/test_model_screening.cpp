// The viewer's own checks of a scene that assimp read, before any node is
// made of it: scenes that assimp's validation would not let through are
// built here by hand.

#include "ModelFiles.h"

#include "SceneScreening.h"
#include "import/ModelScreening.h"

#include <e2e/TableRow.h>
#include <gtest/gtest.h>

#include <assimp/scene.h>

#include <functional>
#include <memory>
#include <string>

namespace {

struct ScreeningCase : e2e::NamedRow {
    // Changes the box's scene into the one to check.
    std::function<void(aiScene&)> change;
    std::string problem;
};

// The top node's first child, the box's.
aiNode& boxNode(aiScene& scene)
{
    return *scene.mRootNode->mChildren[0];
}

// `node` with a chain of `depth` nodes below it.
void chainBelow(aiNode& node, int depth)
{
    aiNode* parent = &node;
    for (int i = 0; i < depth; ++i) {
        auto* child = new aiNode("link");
        parent->addChildren(1, &child);
        parent = child;
    }
}

const ScreeningCase screeningCases[] = {
    {"the_box", [](aiScene&) {}, ""},
    {"a_vertex_past_the_mesh", [](aiScene& scene) { scene.mMeshes[0]->mFaces[5].mIndices[1] = 24; },
     "the mesh box_mesh uses vertex 24, but holds only 24"},
    {"a_face_of_no_vertices", [](aiScene& scene) { scene.mMeshes[0]->mFaces[2].mNumIndices = 0; },
     "the mesh box_mesh has a face of no vertices"},
    {"vertices_counted_but_not_held",
     [](aiScene& scene) {
         delete[] scene.mMeshes[0]->mVertices;
         scene.mMeshes[0]->mVertices = nullptr;
     },
     "the mesh box_mesh counts 24 vertices but holds none"},
    {"a_material_past_the_scene", [](aiScene& scene) { scene.mMeshes[0]->mMaterialIndex = 3; },
     "the mesh box_mesh uses material 3, but the file has 1"},
    {"a_mesh_past_the_scene", [](aiScene& scene) { boxNode(scene).mMeshes[0] = 1; },
     "the node box uses mesh 1, but the file has 1"},
    {"a_missing_child",
     [](aiScene& scene) {
         delete scene.mRootNode->mChildren[0];
         scene.mRootNode->mChildren[0] = nullptr;
     },
     "the node model has a missing child"},
    {"a_node_containing_itself",
     [](aiScene& scene) {
         // Given back before the scene goes, so that it is freed once.
         aiNode* top = scene.mRootNode;
         boxNode(scene).addChildren(1, &top);
     },
     "the node model contains itself"},
    {"nested_as_deep_as_allowed", [](aiScene& scene) { chainBelow(boxNode(scene), deepestNestingAllowed() - 3); }, ""},
    {"nested_deeper", [](aiScene& scene) { chainBelow(boxNode(scene), deepestNestingAllowed() - 2); },
     nestingProblem(deepestNestingAllowed() + 1)},
};

class ModelScreening : public testing::TestWithParam<ScreeningCase> {};

TEST_P(ModelScreening, RefusesWhatCannotBeBuilt)
{
    const ScreeningCase& row = GetParam();
    std::unique_ptr<aiScene> scene = boxScene(ModelBox());
    row.change(*scene);
    EXPECT_EQ(screenModel(*scene), row.problem);
    // A loop would free the top node twice.
    aiNode* box = scene->mRootNode->mChildren[0];
    if (box != nullptr && box->mNumChildren > 0 && box->mChildren[0] == scene->mRootNode) {
        box->mNumChildren = 0;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ModelScreening, testing::ValuesIn(screeningCases), e2e::RowName());

} // namespace
