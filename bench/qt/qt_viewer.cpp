// The program that the Qt comparison sets beside scene_viewer: the small
// examiner viewer that a user of Coin's Qt viewer library would write for
// one file, with the library's defaults. Its window has scene_viewer's size,
// place and title.
//
// usage: qt_viewer FILE

#include <Inventor/Qt/SoQt.h>
#include <Inventor/Qt/viewers/SoQtExaminerViewer.h>
#include <Inventor/SoDB.h>
#include <Inventor/SoInput.h>
#include <Inventor/nodes/SoSeparator.h>

#include <QWidget>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    const std::string path = argv[1];
    QWidget* window = SoQt::init(argc, argv, argv[0]);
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
    scene->ref();

    auto* viewer = new SoQtExaminerViewer(window);
    viewer->setSceneGraph(scene);
    viewer->setTitle(path.substr(path.find_last_of('/') + 1).c_str());
    window->setGeometry(100, 100, 640, 480);
    viewer->show();
    SoQt::show(window);
    SoQt::mainLoop();
    delete viewer;
    scene->unref();
    return 0;
}
