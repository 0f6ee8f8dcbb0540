#include "TestScenes.h"

#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/SoOutput.h>
#include <Inventor/actions/SoWriteAction.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cstdlib>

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
    SoDB::init();
    SoInput input;
    const std::string text = inventorScene();
    input.setBuffer(text.data(), text.size());
    SoSeparator* root = SoDB::readAll(&input);
    root->ref();
    SoOutput output;
    output.setBinary(TRUE);
    output.setBuffer(std::malloc(1024), 1024, std::realloc);
    SoWriteAction(&output).apply(root);
    void* buffer = nullptr;
    size_t size = 0;
    output.getBuffer(buffer, size);
    std::string bytes(static_cast<const char*>(buffer), size);
    std::free(buffer);
    root->unref();
    return bytes;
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
