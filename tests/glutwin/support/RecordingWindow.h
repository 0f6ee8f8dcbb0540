#ifndef TESTS_GLUTWIN_RECORDINGWINDOW_H
#define TESTS_GLUTWIN_RECORDINGWINDOW_H

#include <glutwin/GlutWindow.h>

#include <string>
#include <vector>

// A window that records every operation the dispatcher calls, with its
// arguments and the GLUT window that was current at the time, and then runs
// the default behaviour. It closes itself when destroyed, since a window must
// not be destroyed while it is registered.
class RecordingWindow : public GlutWindow {
public:
    explicit RecordingWindow(unsigned int displayMode = 50, const std::string& title = "Recording");
    virtual ~RecordingWindow();

    void handleOpen() override;
    void handleClose() override;
    void handleDisplay() override;
    void handleIdle() override;
    void handleTick(unsigned char code) override;
    void handleKeyboard(unsigned char key, int x, int y) override;
    void handleMouse(int button, int state, int x, int y) override;
    void handleMotion(int x, int y) override;
    void handlePassiveMotion(int x, int y) override;
    void handleReshape(int width, int height) override;
    void handleSpecial(int key, int x, int y) override;
    void handleVisibility(int state) override;
    void handlePreDisplay() override;
    void handlePostDisplay() override;
    void handleTimer(unsigned char code) override;
    void handleKeyboardUp(unsigned char key, int x, int y) override;
    void handleSpecialUp(int key, int x, int y) override;

    int id() const { return windowId; }
    int currentWidth() const { return width; }
    int currentHeight() const { return height; }
    bool isDoubleBuffered() const { return doubleBuffered; }
    ZylViewport& windowViewport() { return viewport; }

    // How many recorded calls start with the given text.
    int count(const std::string& prefix) const;

    std::vector<std::string> calls;
    // The GLUT window current during each handleIdle, in call order.
    std::vector<int> idleCurrentWindows;

private:
    void record(const std::string& call);
};

#endif
