// The floor of scene_viewer's start-up and memory: the least a viewer of
// one file does, written straight against GLUT and Coin. It reads the file
// with Inventor, then shows it in a plain GLUT window of the viewer's size,
// place and title through an SoSceneManager, with a camera fitted to it, a
// headlight and Coin's examiner state machine read and initialised
// (DirectExaminer). No menu, no framework. It runs until it is ended.
//
// usage: floor_scene_viewer FILE

#include "DirectExaminer.h"
#include "DirectWindow.h"

#include <GL/glut.h>
#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    const std::string path = argv[1];
    int glutArgc = 1;
    initGlutAndInventor(glutArgc, argv);
    SoInput input;
    if (!input.openFile(path.c_str())) {
        std::fprintf(stderr, "%s: cannot open %s\n", argv[0], path.c_str());
        return 1;
    }
    SoSeparator* scene = SoDB::readAll(&input);
    if (scene == nullptr) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], path.c_str());
        return 1;
    }

    const std::string title = path.substr(path.find_last_of('/') + 1);
    DirectExaminer viewer(title.c_str(), 640, 480, 100, 100);
    viewer.setScene(scene);
    glutMainLoop();
    return 0;
}
