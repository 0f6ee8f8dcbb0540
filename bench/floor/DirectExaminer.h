#ifndef BENCH_FLOOR_DIRECTEXAMINER_H
#define BENCH_FLOOR_DIRECTEXAMINER_H

#include <Inventor/SoSceneManager.h>

class SoCamera;
class SoEvent;
class SoNode;
class SoScXMLStateMachine;
class SoSeparator;

// The floor of the viewer's benchmarks: a plain GLUT window that shows a
// scene through an SoSceneManager and navigates it with Coin's examiner state
// machine, written straight against GLUT and Coin. Each mouse event goes to
// the scene first and only an unhandled one to the machine, with the buttons
// that Coin's Qt binding would give it, except the wheel, which zooms the
// camera by a factor a notch, and a turn, scaled as the viewer scales it; a frame is the machine's pre-render,
// the render and its post-render, then the swap. A perspective camera in
// front of the scene, fitted to it, and a headlight that follows the camera
// light it. The GLUT callbacks are public so that a benchmark can hand
// them events as GLUT would. One per process, on the thread of GLUT's main
// loop; it lives until the process ends.
class DirectExaminer {
public:
    DirectExaminer(const char* title, int width, int height, int x, int y);

    DirectExaminer(const DirectExaminer&) = delete;
    DirectExaminer& operator=(const DirectExaminer&) = delete;

    // Shows the scene, which the viewer references from then on.
    void setScene(SoNode* scene);
    SoSceneManager& sceneManager() { return manager; }
    SoCamera* camera() const { return viewCamera; }

    static void display();
    static void mouse(int button, int state, int x, int y);
    static void motion(int x, int y);

private:
    static void reshape(int width, int height);
    static void redraw(void* userData, SoSceneManager* manager);

    void deliver(SoEvent& event, int x, int y);

    static DirectExaminer* instance;

    int windowId;
    int windowHeight;
    bool turning = false;
    SoSceneManager manager;
    SoScXMLStateMachine* machine = nullptr;
    SoSeparator* root = nullptr;
    SoCamera* viewCamera = nullptr;
};

#endif
