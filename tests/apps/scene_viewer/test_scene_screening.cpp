#include "HostileScenes.h"
#include "SceneScreening.h"
#include "ScreenedBytes.h"
#include "TestScenes.h"

#include <e2e/TableRow.h>
#include <e2e/TemporaryDirectory.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace {

enum class Store { plain, gzipped };

struct ByteScreeningCase : e2e::NamedRow {
    // Called once to write the file and again to work out the expected message, so it must return
    // the same text each time.
    std::function<std::string()> contents;
    Store store;
    // The problem reported for the file's text, exactly; empty: none.
    std::function<std::string(const std::string&)> problem;
};

// The expected message for rows that the scan lets through.
std::string none(const std::string&)
{
    return "";
}

std::string numberProblem(std::size_t bytes)
{
    return "holds a number of " + std::to_string(bytes) + " bytes; the viewer reads at most "
        + std::to_string(longestNumber);
}

std::string inventor(const std::string& body)
{
    return "#Inventor V2.1 ascii\n\n" + body;
}

// Braces a level deeper than allowed, where the scan must not count them.
std::string bracesOverTheLimit()
{
    // The parentheses matter: with braces the string would be built from a list of characters, not
    // from a count.
    return std::string(static_cast<std::size_t>(deepestNestingAllowed()) + 1, '{');
}

const ByteScreeningCase byteScreeningCases[] = {
    {"nested_to_the_limit", [] { return nestedToDepth(deepestNestingAllowed()); }, Store::plain, none},
    {"nested_a_level_too_deep", [] { return nestedToDepth(deepestNestingAllowed() + 1); }, Store::plain,
     [](const std::string&) {
         return "is nested " + std::to_string(deepestNestingAllowed() + 1) + " levels deep; the viewer shows at most "
             + std::to_string(deepestNestingAllowed());
     }},
    {"nested_a_million_levels_gzip", [] { return nestedToDepth(1000000); }, Store::gzipped,
     [](const std::string&) {
         return "is nested 1000000 levels deep; the viewer shows at most " + std::to_string(deepestNestingAllowed());
     }},
    {"braces_in_a_comment_and_a_string",
     [] {
         return inventor("# " + bracesOverTheLimit() + "\nSeparator { Text2 { string \"\\\" " + bracesOverTheLimit()
                         + "\" } }\n");
     },
     Store::plain, none},
    {"a_name_as_long_as_allowed", [] { return cubeNamed(longestName); }, Store::plain, none},
    {"a_name_a_byte_too_long", [] { return cubeNamed(longestName + 1); }, Store::plain,
     [](const std::string&) { return "holds a name or number of 65001 bytes; the viewer reads at most 65000"; }},
    {"quad_mesh_of_the_points_given",
     [] {
         return inventor("Separator { Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0, 1 1 0 ] }\n"
                         "QuadMesh { verticesPerColumn 2 verticesPerRow 2 } }\n");
     },
     Store::plain, none},
    {"quad_mesh_of_100000_squared",
     [] { return inventor("Separator { QuadMesh { verticesPerColumn 100000 verticesPerRow 100000 } }\n"); },
     Store::plain,
     [](const std::string& text) {
         return "asks for 10000000000 vertices in one QuadMesh, more than its " + std::to_string(text.size())
             + " bytes can hold";
     }},
    {"nurbs_surface_of_100000_squared",
     [] { return inventor("Separator { NurbsSurface { numUControlPoints 100000\nnumVControlPoints 100000 } }\n"); },
     Store::plain,
     [](const std::string& text) {
         return "asks for 10000000000 vertices in one NurbsSurface, more than its " + std::to_string(text.size())
             + " bytes can hold";
     }},
    {"elevation_grid_of_counts_beyond_any_file",
     [] { return "#VRML V2.0 utf8\nShape { geometry ElevationGrid { xDimension 123456789012345 zDimension 2 } }\n"; },
     Store::plain,
     [](const std::string& text) {
         return "asks for 8589934590 vertices in one ElevationGrid, more than its " + std::to_string(text.size())
             + " bytes can hold";
     }},
    {"elevation_grid_with_a_node_between_its_counts",
     [] {
         return "#VRML V2.0 utf8\nShape { geometry ElevationGrid { xDimension 100000\n"
                "color Color { color [ 1 0 0 ] } zDimension 100000 } }\n";
     },
     Store::plain,
     [](const std::string& text) {
         return "asks for 10000000000 vertices in one ElevationGrid, more than its " + std::to_string(text.size())
             + " bytes can hold";
     }},
    // Counted in another node, or not a count at all: none of these is a grid.
    {"grid_counts_of_two_nodes",
     [] {
         return inventor("Separator { QuadMesh { verticesPerColumn 100000 } QuadMesh { verticesPerRow 100000 } }\n");
     },
     Store::plain, none},
    // Binary files are checked after reading.
    {"binary", binaryScene, Store::plain, none},
    // Any string may become one of Coin's names.
    {"a_string_as_long_as_allowed",
     [] { return inventor("Separator { Info { string \"" + std::string(longestName, 's') + "\" } }\n"); }, Store::plain,
     none},
    {"a_string_a_byte_too_long",
     [] { return inventor("Separator { Info { string \"" + std::string(longestName + 1, 's') + "\" } }\n"); },
     Store::plain, [](const std::string&) { return stringProblem(longestName + 1); }},
    {"a_string_of_words_too_long",
     [] {
         std::string words;
         for (int i = 0; i < 14000; ++i) {
             words += "word ";
         }
         return inventor("Separator { Label { label [ \"a\", \"" + words + "\" ] } }\n");
     },
     Store::plain, [](const std::string&) { return stringProblem(70000); }},
    // Coin reads a DEF's name up to white space, quotes and braces and all.
    {"nesting_behind_a_quote_in_a_def_name",
     [] { return inventor("DEF \"q " + nestedToDepth(deepestNestingAllowed() + 1).substr(22)); }, Store::plain,
     [](const std::string&) { return nestingProblem(deepestNestingAllowed() + 1); }},
    {"a_name_of_quotes_and_letters",
     [] {
         std::string name;
         for (int i = 0; i < 35000; ++i) {
             name += "a\"";
         }
         return inventor("Separator { DEF " + name + " Cube { } }\n");
     },
     Store::plain,
     [](const std::string&) { return "holds a name or number of 70000 bytes; the viewer reads at most 65000"; }},
    // Coin reads an Info's string without quotes up to white space, # and
    // all, and the DEF after it, which the scan takes for a comment.
    {"a_name_behind_a_hash",
     [] { return inventor("Separator { Info { string a# } DEF " + std::string(70000, 'N') + " Cube { } }\n"); },
     Store::plain,
     [](const std::string&) { return "holds a name or number of 70000 bytes; the viewer reads at most 65000"; }},
    // A run without white space that holds no quote and no comment is only
    // its words: a long list of indices written without spaces.
    {"indices_without_white_space",
     [] {
         std::string indices;
         for (int i = 0; i < 30000; ++i) {
             indices += "0,1,2,-1,";
         }
         return inventor("Separator { Coordinate3 { point [ 0 0 0, 1 0 0, 0 1 0 ] }\n"
                         "IndexedFaceSet { coordIndex ["
                         + indices + "] } }\n");
     },
     Store::plain, none},
    // Coin reads a number into a buffer on its stack without a bound.
    {"a_number_as_long_as_allowed",
     [] { return inventor("Separator { Translation { translation " + std::string(longestNumber, '1') + " 0 0 } }\n"); },
     Store::plain, none},
    {"a_number_a_byte_too_long",
     [] {
         return inventor("Separator { Translation { translation " + std::string(longestNumber + 1, '1') + " 0 0 } }\n");
     },
     Store::plain, [](const std::string&) { return numberProblem(longestNumber + 1); }},
    {"a_hexadecimal_number_a_byte_too_long",
     [] {
         return inventor("Separator { PackedColor { orderedRGBA 0x" + std::string(longestNumber - 1, 'f') + " } }\n");
     },
     Store::plain, [](const std::string&) { return numberProblem(longestNumber + 1); }},
    // The scan's blocks are 64 KiB; the number starts in one and ends in
    // the next.
    {"a_number_across_two_blocks",
     [] {
         const std::string start = inventor("Separator { Translation { translation ");
         return start + std::string(65536 - start.size() - 100, ' ') + std::string(300, '2') + " 0 0 } }\n";
     },
     Store::plain, [](const std::string&) { return numberProblem(300); }},
    // A word of the letters of hexadecimal digits is no number.
    {"a_long_word_of_hexadecimal_letters",
     [] { return inventor("Separator { Info { string " + std::string(1000, 'f') + " } }\n"); }, Store::plain, none},
    // Coin may read a comment of the scan's as a string's end and a number.
    {"a_long_number_in_a_comment", [] { return inventor("# " + std::string(300, '3') + "\nSeparator { Cube { } }\n"); },
     Store::plain, [](const std::string&) { return numberProblem(300); }},
    // A USE names the latest DEF of its name; one whose braces are still
    // open makes the node hold itself.
    {"use_inside_its_own_definition", [] { return kitUsingItself("ShapeKit", "childList"); }, Store::plain,
     [](const std::string&) { return "the node K contains itself"; }},
    {"use_inside_a_closed_definition_of_its_name",
     [] { return inventor("DEF K Separator { DEF K Cube { } USE K }\n"); }, Store::plain, none},
    {"use_inside_a_later_definition_of_its_name", [] { return inventor("DEF K Cube { } DEF K Separator { USE K }\n"); },
     Store::plain, [](const std::string&) { return "the node K contains itself"; }},
    {"use_after_its_definition", [] { return inventor("DEF K Separator { Cube { } } USE K\n"); }, Store::plain, none},
    // Coin reads a DEF's name up to white space, after any comment.
    {"names_of_braces_and_quotes",
     [] { return inventor("DEF a}\"b Separator { Cube { } }\nDEF c{ Separator { USE a}\"b USE c{ }\n"); }, Store::plain,
     [](const std::string&) { return "the node c{ contains itself"; }},
    {"a_name_after_a_comment", [] { return inventor("DEF # the name comes next\nK Separator { USE K }\n"); },
     Store::plain, [](const std::string&) { return "the node K contains itself"; }},
};

class SceneViewerByteScreening : public testing::TestWithParam<ByteScreeningCase> {};

TEST_P(SceneViewerByteScreening, RefusesWhatCoinCannotReadOrShow)
{
    const ByteScreeningCase& row = GetParam();
    e2e::TemporaryDirectory directory;
    std::string path = directory.file("scene");
    if (row.store == Store::gzipped) {
        path += ".gz";
        writeGzipped(path, row.contents(), "", 0, "");
    } else {
        directory.write("scene", row.contents());
    }
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0) << path;
    ScreenedBytes bytes(descriptor);
    close(descriptor);
    ASSERT_EQ(bytes.openProblem(), "");
    // In blocks smaller than the scan's, as Coin's stream asks for them.
    std::string given;
    char block[4096];
    long got = 0;
    while ((got = bytes.read(block, sizeof block)) > 0) {
        given.append(block, static_cast<std::size_t>(got));
    }
    const std::string problem = bytes.finish();
    EXPECT_EQ(problem, row.problem(row.contents()));
    EXPECT_EQ(bytes.binary(), row.name == "binary");
    // A file that passes reaches Coin whole.
    if (problem.empty()) {
        EXPECT_EQ(got, 0);
        EXPECT_EQ(given, row.contents());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SceneViewerByteScreening, testing::ValuesIn(byteScreeningCases), e2e::RowName());

// Coin is given no byte of the block in which the file fails: here the
// block with the level one too deep, far into the file.
TEST(SceneViewerScreenedBytes, HoldBackTheBlockThatFailsAndAllAfterIt)
{
    e2e::TemporaryDirectory directory;
    const std::string deep = nestedToDepth(deepestNestingAllowed() + 1);
    const std::size_t lastBrace = deep.rfind('{');
    std::string comment = "# ";
    for (int i = 0; i < 150000; ++i) {
        comment += "x ";
    }
    const std::string contents = deep.substr(0, 22) + comment + "\n" + deep.substr(22);
    const std::string path = directory.write("scene.iv", contents);
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0) << path;
    ScreenedBytes bytes(descriptor);
    close(descriptor);
    std::string given;
    char block[4096];
    long got = 0;
    while ((got = bytes.read(block, sizeof block)) > 0) {
        given.append(block, static_cast<std::size_t>(got));
    }
    EXPECT_EQ(got, -1);
    EXPECT_GT(given.size(), 300000u);
    EXPECT_LE(given.size(), lastBrace + 300003);
    EXPECT_EQ(contents.compare(0, given.size(), given), 0);
    // And so on to the end.
    EXPECT_EQ(bytes.read(block, sizeof block), -1);
    EXPECT_EQ(bytes.finish(), nestingProblem(deepestNestingAllowed() + 1));
}

} // namespace
