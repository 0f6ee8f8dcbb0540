#ifndef BENCH_FLOOR_DIRECTWINDOW_H
#define BENCH_FLOOR_DIRECTWINDOW_H

#include <Inventor/SoSceneManager.h>

#include <string>

// glutInit, then Inventor's one-time initialisation, as every program starts.
void initGlutAndInventor(int& argc, char** argv);

// A GLUT window of the programs' display mode; gives its GLUT id.
int createProgramGlutWindow(const char* title, int width, int height, int x, int y);

// What a reshape of a window does to its scene manager: the GL viewport and
// the manager at the window's size, and a redraw scheduled.
void resizeSceneManager(SoSceneManager& manager, int width, int height);

// What a window does to its scene manager once its GLUT window exists: makes
// it active, has it ask GLUT for a redraw through `redraw`, and sets the GL
// state its render expects.
void activateSceneManager(SoSceneManager& manager, SoSceneManagerRenderCB* redraw);

class DirectWindow;

// The floor's openProgramWindow: a DirectWindow of the benchmarks' size with
// the scene of the program named, built by the program's own scene function.
// initGlutAndInventor must have run. It lives until the process ends.
DirectWindow& openDirectProgramWindow(const std::string& program);

// The floor of the benchmarks: a GLUT window that shows an Inventor scene
// through a plain SoSceneManager, written straight against GLUT and Coin as a
// program without the framework would be. It has the programs' display mode
// and right-button menu, redraws when the scene manager asks, keeps the
// manager at the window's size, passes the mouse on as Inventor events and
// services Inventor's sensors after each event and on its tick. Escape and
// "q" end the process. One per process, on the thread of GLUT's main loop;
// it lives until the process ends.
class DirectWindow {
public:
    DirectWindow(const char* title, int width, int height, int x, int y);

    DirectWindow(const DirectWindow&) = delete;
    DirectWindow& operator=(const DirectWindow&) = delete;

    SoSceneManager& scene() { return manager; }
    int glutId() const { return windowId; }
    // Services Inventor's sensor queues every msecs milliseconds from now on.
    void setTick(unsigned int msecs);

    // Inventor's due timer sensors, then its delay queue.
    static void serviceSensors();

private:
    static void display();
    static void reshape(int width, int height);
    static void keyboard(unsigned char key, int x, int y);
    static void mouse(int button, int state, int x, int y);
    static void motion(int x, int y);
    static void menuChoice(int value);
    static void tick(int value);
    static void redraw(void* userData, SoSceneManager* manager);

    void deliver(SoEvent& event, int x, int y);

    static DirectWindow* instance;

    // In this order: the GLUT window first, then the scene manager, as the
    // framework's Inventor window builds them.
    int windowId;
    int windowHeight;
    SoSceneManager manager;
    unsigned int tickInterval = 0;
};

#endif
