/*
 * Builds the scene texts in memory, the larger ones by loops whose counts the caller or a constant
 * sets, so nothing is read from disk. The binary scene is the ASCII Inventor scene converted,
 * which keeps the two alike. readScene goes the other way, from text to a Coin scene graph that
 * the caller then holds a reference to.
 */
#include "TestScenes.h"

#include "HostileScenes.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/nodes/SoSeparator.h>
#include <cstdio>

std::string inventorScene()
{
    return "#Inventor V2.1 ascii\n\nSeparator { Material { diffuseColor 1 0 0 } Cube { } Sphere { radius 0.5 } }\n";
}

std::string vrml1Scene()
{
    return "#VRML V1.0 ascii\n\nSeparator { Material { diffuseColor 1 0 0 } Cube { } Sphere { radius 0.5 } }\n";
}

std::string vrml2Scene()
{
    return "#VRML V2.0 utf8\n\n"
           "Shape { appearance Appearance { material Material { diffuseColor 1 0 0 } }\n"
           "        geometry Box { } }\n"
           "Shape { geometry Sphere { radius 0.5 } }\n";
}

std::string binaryScene()
{
    return binaryOf(inventorScene());
}

std::string garbage()
{
    std::string bytes;
    for (int i = 0; i < 512; ++i) {
        // 151 is odd, so the products modulo 256 take each byte value once in every 256 steps: 0,
        // 151, 46 and so on. The 512 bytes hold each value twice.
        bytes += static_cast<char>((i * 151) & 0xFF);
    }
    return bytes;
}

std::string nestedScene(int levels)
{
    std::string text = "#Inventor V2.1 ascii\n\n";
    for (int i = 0; i < levels; ++i) {
        text += "Separator {\n";
    }
    text += "Material { diffuseColor 1 0 0 } Cube { }\n";
    for (int i = 0; i < levels; ++i) {
        text += "}\n";
    }
    return text;
}

std::string manyPointsScene(std::size_t morePoints)
{
    std::string text = "#Inventor V2.1 ascii\n\nSeparator { Material { diffuseColor 1 0 0 }\n"
                       "Coordinate3 { point [ -1 -1 0, 1 -1 0, 1 1 0, -1 1 0,\n";
    // Short numbers: Coin's reader spends its time on each number, not on
    // each byte.
    const char* const points[] = {"-1 -1 0,", "1 -1 0,", "0 0 0,", "1 1 0,", "-1 1 0,"};
    // These points follow the four corners already written, so the face's indices 0 to 3 stay
    // right however many are added. With 0 more points the list simply ends after the corners.
    for (std::size_t i = 0; i < morePoints; ++i) {
        text += points[i % 5];
        if (i % 10 == 9) {
            text += '\n';
        }
    }
    text += " ] }\nIndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1 ] } }\n";
    return text;
}

std::string noiseFacingAwayScene()
{
    constexpr int side = 64;
    std::string text = "#Inventor V2.1 ascii\n\nSeparator {\n"
                       "LightModel { model BASE_COLOR }\n"
                       "ShapeHints { vertexOrdering COUNTERCLOCKWISE shapeType SOLID }\n"
                       "Texture2 { image "
        + std::to_string(side) + " " + std::to_string(side) + " 3\n";
    // The same numbers on every run, without a pattern PNG's filters find.
    unsigned int state = 12345;
    // A pixel's text is 9 characters and the terminating zero, so it fits.
    char pixel[16];
    for (int i = 0; i < side * side; ++i) {
        state = state * 1103515245u + 12345u;
        // The low 8 bits of such a generator repeat after at most 256 steps, so the colour comes
        // from the 24 bits above them.
        std::snprintf(pixel, sizeof pixel, "0x%06x\n", (state >> 8) & 0xFFFFFFu);
        text += pixel;
    }
    // Clockwise seen from the first view, which looks along -z.
    text += "}\nCoordinate3 { point [ -1 -1 0, -1 1 0, 1 1 0, 1 -1 0 ] }\n"
            "TextureCoordinate2 { point [ 0 0, 0 1, 1 1, 1 0 ] }\n"
            "FaceSet { numVertices 4 } }\n";
    return text;
}

SoSeparator* readScene(const std::string& text)
{
    SoDB::init();
    SoInput input;
    // SoInput reads from the caller's bytes without copying them; `text` outlives `input` here.
    input.setBuffer(text.data(), text.size());
    SoSeparator* root = SoDB::readAll(&input);
    if (root != nullptr) {
        // readAll returns a root with no references. This one keeps it alive, and the caller must
        // unref it.
        root->ref();
    }
    return root;
}
