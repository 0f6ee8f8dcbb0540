// Which reader takes a file: by its content where the format has a
// signature, else by its name.

#include "import/ModelFormat.h"

#include <e2e/TableRow.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The 84 bytes that start a binary STL of `triangles` triangles, its
// header beginning with `header`.
std::string binaryStlHead(const std::string& header, std::uint32_t triangles)
{
    // Fills the header with spaces to 80 bytes: "made by a program" has 17 characters and gets 63.
    // The header must not be longer than 80, as the unsigned subtraction would wrap round to a
    // huge length.
    std::string head = header + std::string(80 - header.size(), ' ');
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first, as STL stores its count: 2 becomes 02 00 00 00.
        head.push_back(static_cast<char>((triangles >> (8 * i)) & 0xFF));
    }
    return head;
}

// The main chunk's header of a 3DS file of `size` bytes.
std::string threeDsHead(std::uint32_t size)
{
    std::string head = "\x4d\x4d";
    for (int i = 0; i < 4; ++i) {
        // Lowest byte first again: 1000, which is 0x3E8, becomes E8 03 00 00.
        head.push_back(static_cast<char>((size >> (8 * i)) & 0xFF));
    }
    return head + "\x02";
}

// No file is opened for these rows. Head, size and path are passed on as they stand, so a size of
// 100 may go with a head of five bytes.
struct FormatCase : e2e::NamedRow {
    // Heads with zero bytes in them come from the functions above, since a string made from a
    // plain literal would end at the first zero.
    std::string head;
    // The size of the whole file, which decides for binary STL and 3DS. Two triangles need 84 + 2
    // * 50 = 184 bytes.
    std::uint64_t size;
    // In many of the signature rows the extension points to another format, or to none, to show
    // that the content wins.
    std::string path;
    ModelFormat format;
};

// The row "threeds_of_another_length" states 999 bytes for a file of 1000, so its signature does
// not count, and ".dat" leaves it to Coin. In "no_extension" the ".obj" belongs to the folder and
// must not be taken for the file's own.
const FormatCase formatCases[] = {
    {"inventor", "#Inventor V2.1 ascii\n", 100, "model.stl", ModelFormat::coin},
    {"vrml", "#VRML V2.0 utf8\n", 100, "model.obj", ModelFormat::coin},
    {"gzip", "\x1f\x8b\x08", 100, "model.ply", ModelFormat::coin},
    {"glb", "glTF\x02", 100, "model.gltf", ModelFormat::glb},
    {"ply", "ply\nformat ascii 1.0\n", 100, "model.stl", ModelFormat::ply},
    {"ply_with_carriage_returns", "ply\r\nformat ascii 1.0\r\n", 100, "model", ModelFormat::ply},
    {"zip_is_3mf", "PK\x03\x04", 100, "model.zip", ModelFormat::threeMf},
    {"stl_ascii", "solid box\nfacet normal 0 0 1\n", 100, "model.dat", ModelFormat::stl},
    {"stl_binary", binaryStlHead("made by a program", 2), 184, "model.dat", ModelFormat::stl},
    {"stl_binary_beginning_with_solid", binaryStlHead("solid box", 2), 184, "model.ply", ModelFormat::stl},
    // Its size is not that of its count: the header word decides.
    {"stl_ascii_of_a_binary_size", binaryStlHead("solid box", 2), 185, "model.dat", ModelFormat::stl},
    {"threeds", threeDsHead(1000), 1000, "model.dat", ModelFormat::threeDs},
    {"threeds_of_another_length", threeDsHead(999), 1000, "model.dat", ModelFormat::coin},
    {"off", "OFF\n8 6 0\n", 100, "model.dat", ModelFormat::off},
    {"coff", "COFF\n8 6 0\n", 100, "model.dat", ModelFormat::off},
    {"collada", "<?xml version=\"1.0\"?>\n<COLLADA xmlns=\"x\">", 100, "model.xml", ModelFormat::collada},
    // Then by name, in any case.
    {"obj_by_name", "# a comment\nv 0 0 0\n", 100, "model.obj", ModelFormat::obj},
    {"obj_in_capitals", "v 0 0 0\n", 100, "MODEL.OBJ", ModelFormat::obj},
    {"gltf_by_name", "{\"asset\": {}}", 100, "folder.x/model.GLTF", ModelFormat::gltf},
    {"stl_by_name", "garbage", 100, "model.Stl", ModelFormat::stl},
    {"dae_by_name", "<?xml version=\"1.0\"?>", 100, "model.dae", ModelFormat::collada},
    {"threemf_by_name", "garbage", 100, "model.3MF", ModelFormat::threeMf},
    {"threeds_by_name", "garbage", 100, "model.3ds", ModelFormat::threeDs},
    {"off_by_name", "garbage", 100, "model.off", ModelFormat::off},
    {"glb_by_name", "garbage", 100, "model.glb", ModelFormat::glb},
    {"ply_by_name", "garbage", 100, "model.ply", ModelFormat::ply},
    // Neither: Coin has its say.
    {"nothing_known", "garbage", 100, "model.txt", ModelFormat::coin},
    {"no_extension", "garbage", 100, "folder.obj/model", ModelFormat::coin},
    {"a_short_file", "s", 1, "model", ModelFormat::coin},
};

class ModelFormatOf : public testing::TestWithParam<FormatCase> {};

TEST_P(ModelFormatOf, TellsTheReader)
{
    const FormatCase& row = GetParam();
    EXPECT_EQ(modelFormatOf(row.head, row.size, row.path), row.format);
}

INSTANTIATE_TEST_SUITE_P(Table, ModelFormatOf, testing::ValuesIn(formatCases), e2e::RowName());

struct UnknownCase : e2e::NamedRow {
    std::string path;
    // Chooses between the two messages that the test below knows.
    bool saysInventor;
};

// A path without an extension gets the Inventor message as well, and so does the double extension
// of "model.iv.gz". Names of other kinds get the full list of formats.
const UnknownCase unknownCases[] = {
    {"iv", "model.iv", true},     {"wrl_in_capitals", "MODEL.WRL", true},
    {"vrml", "model.vrml", true}, {"wrz", "model.wrz", true},
    {"gz", "model.iv.gz", true},  {"no_extension", "model", true},
    {"txt", "notes.txt", false},  {"fbx", "model.fbx", false},
};

class UnknownFormatProblem : public testing::TestWithParam<UnknownCase> {};

// Compares the whole sentence, so the list here has to change together with the one in
// unknownFormatProblem when a format is added.
TEST_P(UnknownFormatProblem, NamesInventorForItsNamesAndEveryKindForOthers)
{
    const UnknownCase& row = GetParam();
    EXPECT_EQ(unknownFormatProblem(row.path),
              row.saysInventor ? "is not an Inventor or VRML file"
                               : "is not a kind of file the viewer reads (Inventor, VRML, STL, OBJ, PLY, glTF, 3MF, "
                                 "COLLADA, 3DS or OFF)");
}

INSTANTIATE_TEST_SUITE_P(Table, UnknownFormatProblem, testing::ValuesIn(unknownCases), e2e::RowName());

} // namespace
