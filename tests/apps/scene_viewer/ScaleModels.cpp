#include "ScaleModels.h"

#include <sstream>

namespace {

// Writes the parts of a scene in one colour.
class SceneText {
public:
    SceneText()
    {
        out.precision(10);
        out << "#Inventor V2.1 ascii\n\nSeparator {\n    Material { diffuseColor 1 0.6 0.1 }\n";
    }

    // A box of the given size centred at (x, y, z).
    void box(double x, double y, double z, double width, double height, double depth)
    {
        out << "    Separator {\n        Translation { translation " << x << ' ' << y << ' ' << z << " }\n"
            << "        Cube { width " << width << " height " << height << " depth " << depth << " }\n    }\n";
    }

    // A cylinder centred at (x, y, z) whose axis is the y axis, or the z
    // axis when towardsCamera.
    void cylinder(double x, double y, double z, double radius, double height, bool towardsCamera = false)
    {
        out << "    Separator {\n        Translation { translation " << x << ' ' << y << ' ' << z << " }\n";
        if (towardsCamera) {
            out << "        Rotation { rotation 1 0 0 1.5707963 }\n";
        }
        out << "        Cylinder { radius " << radius << " height " << height << " }\n    }\n";
    }

    std::string text() { return out.str() + "}\n"; }

private:
    std::ostringstream out;
};

}

std::string robotArmScene()
{
    SceneText scene;
    // The control cabinet, thin, at the left.
    scene.box(-700.0, 450.0, 0.0, 300.0, 900.0, 40.0);
    // Base, column and shoulder.
    scene.cylinder(0.0, 75.0, 0.0, 250.0, 150.0);
    scene.cylinder(0.0, 450.0, 0.0, 120.0, 600.0);
    scene.cylinder(0.0, 800.0, 0.0, 150.0, 200.0, true);
    // Upper arm, elbow, forearm and wrist.
    scene.box(550.0, 800.0, 0.0, 1100.0, 160.0, 140.0);
    scene.cylinder(1100.0, 800.0, 0.0, 110.0, 180.0, true);
    scene.box(1550.0, 800.0, 0.0, 900.0, 120.0, 110.0);
    scene.cylinder(2000.0, 800.0, 0.0, 70.0, 140.0, true);
    // The gripper's two fingers, thin, at the right.
    scene.box(2100.0, 760.0, 0.0, 200.0, 30.0, 40.0);
    scene.box(2100.0, 840.0, 0.0, 200.0, 30.0, 40.0);
    return scene.text();
}

std::string watchPartScene()
{
    SceneText scene;
    scene.box(0.02, 0.01, 0.0, 0.001, 0.0006, 0.00002);
    for (int pin = 0; pin < 4; ++pin) {
        // Through the plate, as far out on either side: the plate lies in
        // the plane of the box's middle, where a fitted view's focal point
        // is, however near the camera comes.
        scene.cylinder(0.0197 + pin * 0.0002, 0.01, 0.0, 0.00004, 0.00012, true);
    }
    return scene.text();
}

std::string plantScene()
{
    SceneText scene;
    const double x0 = 3e6;
    const double y0 = 1e6;
    // Halls and a silo in a row, thin at both ends.
    scene.box(x0 + 50000.0, y0 + 60000.0, 0.0, 100000.0, 120000.0, 20000.0);
    scene.box(x0 + 450000.0, y0 + 100000.0, 0.0, 500000.0, 200000.0, 150000.0);
    scene.cylinder(x0 + 900000.0, y0 + 150000.0, 0.0, 80000.0, 300000.0);
    scene.box(x0 + 1350000.0, y0 + 75000.0, 0.0, 600000.0, 150000.0, 150000.0);
    // The chimney.
    scene.cylinder(x0 + 1750000.0, y0 + 400000.0, 0.0, 25000.0, 800000.0);
    scene.box(x0 + 1900000.0, y0 + 50000.0, 0.0, 200000.0, 100000.0, 20000.0);
    return scene.text();
}
