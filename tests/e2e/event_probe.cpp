// An Inventor window whose scene reports every event it receives: one line on
// standard output per event, flushed at once so that a test reading the
// output while the program runs sees each line as soon as the event arrived.
//
//   SoMouseButtonEvent button=BUTTON1 state=DOWN x=40 y=110 shift=0 ctrl=0 alt=0
//   SoKeyboardEvent key=97 state=DOWN x=40 y=110 shift=0 ctrl=0 alt=0
//   SoLocation2Event x=41 y=109 shift=0 ctrl=0 alt=0
//
// Keys are printed as the numeric value of SoKeyboardEvent::Key; positions
// are Inventor's, counted from the lower-left corner. With the argument
// --without-menu the window detaches its command menu, and the right button
// reaches the scene.

#include <glutwin/GlutMaster.h>
#include <glutwin/GlutWindowInventor.h>

#include <Inventor/SbString.h>
#include <Inventor/events/SoKeyboardEvent.h>
#include <Inventor/events/SoMouseButtonEvent.h>
#include <Inventor/nodes/SoEventCallback.h>
#include <Inventor/nodes/SoSeparator.h>

#include <cstdio>
#include <cstring>

namespace {

void printEvent(void*, SoEventCallback* callback)
{
    const SoEvent* event = callback->getEvent();
    std::printf("%s", event->getTypeId().getName().getString());
    if (event->isOfType(SoKeyboardEvent::getClassTypeId())) {
        std::printf(" key=%d", static_cast<int>(static_cast<const SoKeyboardEvent*>(event)->getKey()));
    }
    if (event->isOfType(SoMouseButtonEvent::getClassTypeId())) {
        SbString button;
        SoMouseButtonEvent::enumToString(static_cast<const SoMouseButtonEvent*>(event)->getButton(), button);
        std::printf(" button=%s", button.getString());
    }
    if (event->isOfType(SoButtonEvent::getClassTypeId())) {
        SbString state;
        SoButtonEvent::enumToString(static_cast<const SoButtonEvent*>(event)->getState(), state);
        std::printf(" state=%s", state.getString());
    }
    const SbVec2s position = event->getPosition();
    std::printf(" x=%d y=%d shift=%d ctrl=%d alt=%d\n", position[0], position[1], event->wasShiftDown() ? 1 : 0,
                event->wasCtrlDown() ? 1 : 0, event->wasAltDown() ? 1 : 0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    // Read before glutInit, which moves the arguments it takes out of argv.
    const bool withoutMenu = argc > 1 && std::strcmp(argv[argc - 1], "--without-menu") == 0;
    GlutMaster::init(argc, argv);
    GlutWindowInventor window("Event Probe", 200, 150, 0, 0, 50);
    if (withoutMenu) {
        window.detachCommandMenu();
    }

    auto* root = new SoSeparator;
    auto* reporter = new SoEventCallback;
    reporter->addEventCallback(SoEvent::getClassTypeId(), printEvent);
    root->addChild(reporter);
    window.setSceneGraph(root);

    GlutMaster::mainLoop();
}
