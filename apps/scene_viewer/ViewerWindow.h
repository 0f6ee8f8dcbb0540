#ifndef APPS_SCENE_VIEWER_VIEWERWINDOW_H
#define APPS_SCENE_VIEWER_VIEWERWINDOW_H

#include <glutwin/GlutExaminerWindow.h>

#include <functional>
#include <string>

// The viewer's window, titled `title`: an examiner window whose menu offers
// the PNG capture too, and in which "i" prints on standard output what
// `summary` gives, the summary lines of the files shown (SceneSummary.h).
// The key reaches the scene's own draggers and the examiner's keys first,
// like any other key. When its first frame shows none of the scene, it says
// so in one line on standard error, headed by `programName` and naming the
// files as the title does. The program owns it; use it only from the thread
// that runs GLUT's main loop.
class ViewerWindow : public GlutExaminerWindow {
public:
    ViewerWindow(const std::string& programName, const std::string& title, std::function<std::string()> summary,
                 int width, int height, int x, int y, unsigned int displayMode);

    SbBool processEvent(const SoEvent* event) override;
    // Tells the supervising parent (Supervision.h) once the first frame is
    // on the screen, and says so when it shows none of the scene.
    void handlePostDisplay() override;

private:
    std::string programName;
    std::string title;
    std::function<std::string()> summary;
    bool shown = false;
};

#endif
