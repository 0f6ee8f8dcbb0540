#include "glutwin/GlutMaster.h"

#include "glutwin/GlutWindow.h"
#include "glutwin/internal/MenuPointer.h"
#include "glutwin/internal/ShaderCacheUnderFileSizeLimit.h"
#include "glutwin/internal/WatchingLoop.h"
#include "glutwin/internal/WindowDestroyWatch.h"

#include <GL/freeglut.h>
#include <Inventor/SoDB.h>
#include <Inventor/SoInteraction.h>
#include <Inventor/nodekits/SoNodeKit.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

std::map<int, GlutWindow*> GlutMaster::registry;
std::map<int, GlutMaster::ServiceTimer> GlutMaster::serviceTimers;
int GlutMaster::lastServiceTimer = 0;
std::map<int, std::multiset<int>> GlutMaster::windowTimersDue;
unsigned long GlutMaster::postedRedisplays = 0;
bool GlutMaster::glutInitialised = false;
bool GlutMaster::menuInUse = false;
bool GlutMaster::menusWaiting = false;
int GlutMaster::idleWindows = 0;
// Deliberately 1: closing the last window is how every program ends, and the
// demonstration programs have always ended so.
int GlutMaster::lastCloseStatus = 1;

namespace {

bool processEnding = false;

void markProcessEnding()
{
    processEnding = true;
}

void initGlut(int* argc, char** argv)
{
    glutwin::keepShaderCacheWithinFileSizeLimit();
    glutInit(argc, argv);
    // glutInit registers an exit handler that destroys the GLUT windows
    // still there, calling their close callbacks: no window closes then. This
    // one, registered after it, runs before it.
    std::atexit(markProcessEnding);
    // Otherwise freeglut ends the process itself, with status 0, on the
    // window manager's close of any window, once the close callback returns;
    // the callback closes the window as every other close does, and so ends
    // the process when it was the last.
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_CONTINUE_EXECUTION);
}

}

void GlutMaster::init(int argc, char** argv)
{
    if (!glutInitialised) {
        // glutInit removes the options it understands and lowers this copy of
        // the count; the caller's count stays as the process received it.
        initGlut(&argc, argv);
        initInventor();
    }
    glutInitialised = true;
}

void GlutMaster::initInventor()
{
    static bool inventorInitialised = false;
    if (inventorInitialised) {
        return;
    }
    // Inventor may draw without GLUT, in a context made through EGL.
    glutwin::keepShaderCacheWithinFileSizeLimit();
    SoDB::init();
    SoNodeKit::init();
    SoInteraction::init();
    inventorInitialised = true;
}

void GlutMaster::ensureInit()
{
    if (!glutInitialised) {
        static char emptyProgramName[] = "";
        static char* defaultArgv[] = {emptyProgramName, nullptr};
        int defaultArgc = 1;
        initGlut(&defaultArgc, defaultArgv);
    }
    glutInitialised = true;
}

void GlutMaster::mainLoop()
{
    ensureInit();
    glutwin::WatchingLoop::run();
}

void GlutMaster::registerWindow(int id, GlutWindow* window)
{
    registry.emplace(id, window);

    glutDisplayFunc(displayCallback);
    // GLUT's idle callback is global: a new window switches it off whatever
    // the idle count says, until a window next turns its idle flag on.
    glutIdleFunc(nullptr);
    // Global as well; set again with each window, which costs nothing.
    glutMenuStatusFunc(menuStatusCallback);
    glutKeyboardFunc(keyboardCallback);
    glutSpecialFunc(specialCallback);
    glutMotionFunc(motionCallback);
    glutMouseFunc(mouseCallback);
    glutPassiveMotionFunc(passiveMotionCallback);
    glutReshapeFunc(reshapeCallback);
    glutVisibilityFunc(visibilityCallback);
    glutCloseFunc(closeCallback);
    glutwin::watchCurrentWindow(id);
}

void GlutMaster::unregisterWindow(int id)
{
    glutwin::forgetWindow(id);
    registry.erase(id);
    if (registry.empty()) {
        std::exit(lastCloseStatus);
    }
}

void GlutMaster::setLastCloseStatus(int status)
{
    lastCloseStatus = status;
}

void GlutMaster::closeCallback()
{
    if (processEnding) {
        return;
    }
    const auto entry = registry.find(glutGetWindow());
    if (entry != registry.end()) {
        entry->second->closeDestroyedByGlut();
    }
}

GlutWindow* GlutMaster::currentWindow()
{
    const auto entry = registry.find(glutGetWindow());
    if (entry == registry.end()) {
        return nullptr;
    }
    GlutWindow* window = entry->second;
    if (window->openPending) {
        window->handleOpen();
        window->openPending = false;
    }
    return window;
}

void GlutMaster::displayCallback()
{
    if (GlutWindow* window = currentWindow()) {
        window->handlePreDisplay();
        window->handleDisplay();
        window->handlePostDisplay();
    }
}

void GlutMaster::keyboardCallback(unsigned char key, int x, int y)
{
    if (GlutWindow* window = currentWindow()) {
        window->handleKeyboard(key, x, y);
    }
}

void GlutMaster::specialCallback(int key, int x, int y)
{
    if (GlutWindow* window = currentWindow()) {
        window->handleSpecial(key, x, y);
    }
}

void GlutMaster::motionCallback(int x, int y)
{
    if (GlutWindow* window = currentWindow()) {
        window->handleMotion(x, y);
    }
}

void GlutMaster::mouseCallback(int button, int state, int x, int y)
{
    GlutWindow* window = currentWindow();
    if (window == nullptr) {
        return;
    }
    if (window->unrealisedMenu(button) == nullptr) {
        window->handleMouse(button, state, x, y);
        return;
    }
    // The button belongs to a menu that GLUT does not have yet: the pointer
    // entered while another menu was open, or before the window watched its
    // entry. The press is lost; the next one opens the menu.
    window->menusWanted = true;
    window->realiseWantedMenus();
}

void GlutMaster::passiveMotionCallback(int x, int y)
{
    if (GlutWindow* window = currentWindow()) {
        window->handlePassiveMotion(x, y);
    }
}

void GlutMaster::reshapeCallback(int width, int height)
{
    if (GlutWindow* window = currentWindow()) {
        window->handleReshape(width, height);
    }
}

void GlutMaster::visibilityCallback(int state)
{
    if (GlutWindow* window = currentWindow()) {
        window->handleVisibility(state);
    }
}

int GlutMaster::idleCount()
{
    return idleWindows;
}

void GlutMaster::idleFlagChanged(bool on)
{
    if (on) {
        if (++idleWindows > 0) {
            glutIdleFunc(idleCallback);
        }
    } else if (--idleWindows < 1) {
        glutIdleFunc(nullptr);
    }
}

void GlutMaster::armTimer(int windowId, unsigned int msecs, unsigned char code)
{
    // The window identifier in bits 0 to 23 and the code above it; the
    // callback decodes the same layout.
    const unsigned int value = (static_cast<unsigned int>(code) << 24) | static_cast<unsigned int>(windowId);
    windowTimersDue[static_cast<int>(value)].insert(glutGet(GLUT_ELAPSED_TIME) + static_cast<int>(msecs));
    glutTimerFunc(msecs, timerCallback, static_cast<int>(value));
}

void GlutMaster::armServiceTimer(unsigned int msecs, ServiceTimerCallback due, void* data)
{
    // A serial number that no timer still to come carries; wraps after
    // INT_MAX timers.
    do {
        lastServiceTimer = lastServiceTimer == INT_MAX ? 0 : lastServiceTimer + 1;
    } while (serviceTimers.count(lastServiceTimer) != 0);
    serviceTimers.emplace(lastServiceTimer,
                          ServiceTimer{due, data, glutGet(GLUT_ELAPSED_TIME) + static_cast<int>(msecs)});
    glutTimerFunc(msecs, serviceTimerCallback, lastServiceTimer);
}

void GlutMaster::withdrawServiceTimers(const void* data)
{
    for (auto timer = serviceTimers.begin(); timer != serviceTimers.end();) {
        timer = timer->second.data == data ? serviceTimers.erase(timer) : std::next(timer);
    }
}

void GlutMaster::idleCallback()
{
    if (idleWindows == 0) {
        return;
    }
    // A handleIdle may close a window and so change the registry; walk a copy
    // of the identifiers and skip those that have gone meanwhile.
    std::vector<int> ids;
    ids.reserve(registry.size());
    for (const auto& entry : registry) {
        ids.push_back(entry.first);
    }
    for (const int id : ids) {
        const auto entry = registry.find(id);
        if (entry == registry.end() || !entry->second->idle()) {
            continue;
        }
        glutSetWindow(id);
        entry->second->handleIdle();
    }
}

void GlutMaster::timerCallback(int value)
{
    // GLUT fires timers in the order they are due, so of the timers with
    // this value the first due has fired.
    const auto due = windowTimersDue.find(value);
    if (due != windowTimersDue.end()) {
        due->second.erase(due->second.begin());
        if (due->second.empty()) {
            windowTimersDue.erase(due);
        }
    }
    // Unsigned decoding: the tick code 255 makes the value negative as an int.
    const auto bits = static_cast<unsigned int>(value);
    const int id = static_cast<int>(bits & 0xFFFFFFu);
    const auto code = static_cast<unsigned char>(bits >> 24);
    const auto entry = registry.find(id);
    if (entry == registry.end() || entry->second->windowId != id) {
        return;
    }
    GlutWindow* window = entry->second;
    glutSetWindow(id);
    window->handleTimer(code);
    window->handleTick(code);
}

void GlutMaster::serviceTimerCallback(int serial)
{
    const auto timer = serviceTimers.find(serial);
    if (timer == serviceTimers.end()) {
        return;
    }
    const ServiceTimer fired = timer->second;
    serviceTimers.erase(timer);
    fired.due(fired.data);
}

void GlutMaster::redisplayPosted()
{
    ++postedRedisplays;
}

int GlutMaster::msUntilNextTimer()
{
    int next = INT_MAX;
    for (const auto& [serial, timer] : serviceTimers) {
        next = std::min(next, timer.dueAt);
    }
    for (const auto& [value, dues] : windowTimersDue) {
        next = std::min(next, *dues.begin());
    }
    if (next == INT_MAX) {
        return -1;
    }
    return std::max(0, next - glutGet(GLUT_ELAPSED_TIME));
}

void GlutMaster::menuCallback(int value)
{
    if (GlutWindow* window = currentWindow()) {
        window->handleMenu(value);
    }
}

void GlutMaster::menuStatusCallback(int status, int, int)
{
    menuInUse = status == GLUT_MENU_IN_USE;
    if (menuInUse) {
        glutwin::releasePointerForMenu();
    } else if (menusWaiting) {
        menusWaiting = false;
        armServiceTimer(0, realiseWaitingMenusCallback, &menusWaiting);
    }
}

bool GlutMaster::menuOpen()
{
    return menuInUse;
}

void GlutMaster::realiseMenusWhenClosed()
{
    menusWaiting = true;
}

void GlutMaster::realiseWaitingMenusCallback(void*)
{
    // Realising a menu changes no registry entry.
    for (const auto& entry : registry) {
        entry.second->realiseWantedMenus();
    }
}

void GlutMaster::watchPointerEntry(int id)
{
    installFor(id, [] { glutEntryFunc(entryCallback); });
}

void GlutMaster::entryCallback(int state)
{
    GlutWindow* window = currentWindow();
    if (window == nullptr || state != GLUT_ENTERED) {
        return;
    }
    window->menusWanted = true;
    window->realiseWantedMenus();
}

void GlutMaster::watchKeyReleases(int id)
{
    installFor(id, [] {
        glutKeyboardUpFunc(keyboardUpCallback);
        glutSpecialUpFunc(specialUpCallback);
    });
}

void GlutMaster::installFor(int id, void (*install)())
{
    if (registry.find(id) == registry.end()) {
        return;
    }
    const int current = glutGetWindow();
    glutSetWindow(id);
    install();
    if (current != 0 && current != id) {
        glutSetWindow(current);
    }
}

void GlutMaster::keyboardUpCallback(unsigned char key, int x, int y)
{
    if (GlutWindow* window = currentWindow()) {
        window->handleKeyboardUp(key, x, y);
    }
}

void GlutMaster::specialUpCallback(int key, int x, int y)
{
    if (GlutWindow* window = currentWindow()) {
        window->handleSpecialUp(key, x, y);
    }
}
