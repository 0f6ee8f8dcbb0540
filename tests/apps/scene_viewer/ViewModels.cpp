/*
 * Writes small scenes whose extents follow from the numbers in their text: a cube is centred on
 * its translation, so half its size lies on either side.
 */
#include "ViewModels.h"

#include <sstream>

std::string zUpPartScene()
{
    // The base is centred at z = 10 and 20 deep, so it spans 0 to 20; the column, 180 deep around
    // 110, goes on from 20 to 200. The marker spans x from 60, the base's edge, to 70.
    return "#Inventor V2.1 ascii\n\n"
           "Separator {\n"
           "    Material { diffuseColor 0.1 0.2 1 }\n"
           "    Separator { Translation { translation 0 0 10 } Cube { width 120 height 80 depth 20 } }\n"
           "    Material { diffuseColor 0.1 1 0.1 }\n"
           "    Separator { Translation { translation 65 0 10 } Cube { width 10 height 20 depth 20 } }\n"
           "    Material { diffuseColor 1 0.1 0.1 }\n"
           "    Separator { Translation { translation 0 0 110 } Cube { width 30 height 30 depth 180 } }\n"
           "}\n";
}

std::string plainBoxScene(double width, double height, double depth)
{
    std::ostringstream text;
    text << "#Inventor V2.1 ascii\n\nSeparator {\n    LightModel { model BASE_COLOR }\n    BaseColor { rgb 1 1 1 }\n"
         << "    Cube { width " << width << " height " << height << " depth " << depth << " }\n}\n";
    return text.str();
}
