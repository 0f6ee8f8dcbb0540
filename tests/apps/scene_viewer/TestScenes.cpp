#include "TestScenes.h"

#include "HostileScenes.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/nodes/SoSeparator.h>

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
    for (std::size_t i = 0; i < morePoints; ++i) {
        text += points[i % 5];
        if (i % 10 == 9) {
            text += '\n';
        }
    }
    text += " ] }\nIndexedFaceSet { coordIndex [ 0, 1, 2, 3, -1 ] } }\n";
    return text;
}

SoSeparator* readScene(const std::string& text)
{
    SoDB::init();
    SoInput input;
    input.setBuffer(text.data(), text.size());
    SoSeparator* root = SoDB::readAll(&input);
    if (root != nullptr) {
        root->ref();
    }
    return root;
}
