#include "HostileScenes.h"
#include "SceneGraphScreening.h"
#include "SceneScreening.h"

#include <e2e/TableRow.h>
#include <gtest/gtest.h>

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/nodes/SoSeparator.h>

#include <functional>
#include <string>

namespace {

struct GraphScreeningCase : e2e::NamedRow {
    std::function<std::string()> contents;
    // The problem reported, exactly; empty: none.
    std::function<std::string()> problem;
};

std::string text(const std::string& s)
{
    return s;
}

// A text node of `strings` strings of `bytes` letters each.
std::string textNode(const std::string& type, int strings, std::size_t bytes)
{
    std::string node = type + " { string [ ";
    for (int i = 0; i < strings; ++i) {
        node += "\"" + std::string(bytes, 'x') + "\", ";
    }
    return node + "] }\n";
}

std::function<std::string()> says(const std::string& problem)
{
    return [problem] { return problem; };
}

const std::string inventorHeader = "#Inventor V2.1 ascii\n\n";
const std::string vrml1Header = "#VRML V1.0 ascii\n\n";
const std::string vrml2Header = "#VRML V2.0 utf8\n\n";

const GraphScreeningCase graphScreeningCases[] = {
    {"separator_holding_itself", [] { return text(inventorHeader + "DEF A Separator { Cube { } USE A }\n"); },
     says("the node A contains itself")},
    {"through_a_group",
     [] { return text(inventorHeader + "Separator { DEF Outer Group { Cube { } Separator { USE Outer } } }\n"); },
     says("the node Outer contains itself")},
    {"vrml1", [] { return text(vrml1Header + "DEF A Separator { Cube { } USE A }\n"); },
     says("the node A contains itself")},
    {"vrml2_children",
     [] {
         return text(vrml2Header
                     + "DEF T Transform { children [ Shape { geometry Box { } } Group { children USE T } ] }\n");
     },
     says("the node T contains itself")},
    {"vrml2_node_field",
     [] { return text(vrml2Header + "DEF S Shape { geometry Box { } appearance Appearance { material USE S } }\n"); },
     says("the node S contains itself")},
    {"vrml2_proto_field",
     [] {
         return text(vrml2Header + "PROTO P [ exposedField MFNode kids [ ] ] { Group { children IS kids } }\n"
                     + "DEF X P { kids [ Shape { geometry Box { } } USE X ] }\n");
     },
     says("the node X contains itself")},
    {"vrml2_geometry_field",
     [] { return text(vrml2Header + "DEF S Shape { geometry IndexedFaceSet { coord USE S } }\n"); },
     says("the node S contains itself")},
    // Fields of a node that has no children: nothing draws through them, but
    // the node holds itself and would never be freed.
    {"vrml2_script_node_field", [] { return text(vrml2Header + "DEF S Script { field SFNode self USE S }\n"); },
     says("the node S contains itself")},
    {"vrml2_script_node_list", [] { return text(vrml2Header + "DEF S Script { field MFNode all [ USE S ] }\n"); },
     says("the node S contains itself")},
    // Held by the instance alone, never by the body.
    {"vrml2_proto_field_outside_its_body",
     [] { return text(vrml2Header + "PROTO P [ field SFNode n NULL ] { Group { } }\nDEF X P { n USE X }\n"); },
     says("the node X contains itself")},
    // Shared nodes that are no loops.
    {"one_node_in_two_places",
     [] { return text(inventorHeader + "Separator { DEF C Cube { } Translation { translation 3 0 0 } USE C }\n"); },
     says("")},
    {"vrml2_proto_used_twice",
     [] {
         return text(vrml2Header + "PROTO P [ exposedField MFNode kids [ ] ] { Group { children IS kids } }\n"
                     + "DEF B Shape { geometry Box { } }\nP { kids [ USE B ] } P { kids [ USE B ] }\n");
     },
     says("")},
    // Text to lay out, every use counted; a VRML group's children, which
    // are its child list too, count once.
    {"text_as_much_as_allowed", [] { return text(inventorHeader + textNode("Text3", 5, 50000)); }, says("")},
    {"text_a_byte_too_much",
     [] { return text(inventorHeader + "Separator { " + textNode("Text3", 5, 50000) + "Text2 { string \"x\" } }\n"); },
     says("has 250001 bytes of text to lay out, every use counted; the viewer lays out at most 250000")},
    {"text_used_twice",
     [] { return text(inventorHeader + "Separator { DEF T " + textNode("AsciiText", 3, 50000) + "USE T }\n"); },
     says("has 300000 bytes of text to lay out, every use counted; the viewer lays out at most 250000")},
    {"text_in_an_array",
     [] {
         return text(inventorHeader + "Array { numElements1 3 numElements2 2 " + textNode("Text2", 1, 50000) + "}\n");
     },
     says("has 300000 bytes of text to lay out, every use counted; the viewer lays out at most 250000")},
    {"text_in_a_multiple_copy",
     [] {
         return text(inventorHeader + "MultipleCopy { matrix [ 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1,\n"
                     + "1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1 ] " + textNode("Text2", 3, 50000) + "}\n");
     },
     says("has 300000 bytes of text to lay out, every use counted; the viewer lays out at most 250000")},
    {"vrml2_text_in_a_transform",
     [] {
         return text(vrml2Header + "Transform { children [ Shape { geometry " + textNode("Text", 4, 50000) + "} ] }\n");
     },
     says("")},
    // Within the limit in the text, twice as deep as a graph: the reader's
    // root that holds both chains, the second chain, the first one and the
    // cube. The chain is also used at the top, where the traversal, last
    // node first, meets it before it meets the second chain.
    {"shared_chain_used_deeper", [] { return sharedChainUsedDeeper(deepestNestingAllowed() / 2 + 1); },
     [] {
         return "is nested " + std::to_string((deepestNestingAllowed() / 2 + 1) * 2 + 2)
             + " levels deep; the viewer shows at most " + std::to_string(deepestNestingAllowed());
     }},
};

class SceneViewerGraphScreening : public testing::TestWithParam<GraphScreeningCase> {
protected:
    static void SetUpTestSuite() { SoDB::init(); }
};

TEST_P(SceneViewerGraphScreening, FindsLoopsAndDepthAndLeavesAGraphThatCanBeFreed)
{
    const GraphScreeningCase& row = GetParam();
    const std::string contents = row.contents();
    SoInput input;
    input.setBuffer(contents.data(), contents.size());
    SoSeparator* root = SoDB::readAll(&input);
    ASSERT_NE(root, nullptr);
    root->ref();
    EXPECT_EQ(screenSceneGraph(root), row.problem());
    // Every loop is cut: a second look finds none, and the sanitizer build's
    // leak check sees the whole graph freed.
    const std::string again = screenSceneGraph(root);
    EXPECT_EQ(again.find("contains itself"), std::string::npos) << again;
    root->unref();
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerGraphScreening, testing::ValuesIn(graphScreeningCases), e2e::RowName());

} // namespace
