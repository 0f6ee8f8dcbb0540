#ifndef TESTS_GLUTWIN_PROBEDEXAMINERWINDOW_H
#define TESTS_GLUTWIN_PROBEDEXAMINERWINDOW_H

#include <glutwin/GlutExaminerWindow.h>

#include <Inventor/SbTime.h>

#include <vector>

// An examiner window that counts its displays (and notes when each began)
// and the presses that reach it, notes the codes of the timers that reach
// it, and exposes what the tests need to see. It closes itself when
// destroyed.
class ProbedExaminerWindow : public GlutExaminerWindow {
public:
    static constexpr int size = 200;

    ProbedExaminerWindow();
    ~ProbedExaminerWindow() override;

    void handleDisplay() override;
    void handleTimer(unsigned char code) override;

    void handleMouse(int button, int state, int x, int y) override;

    int id() const { return windowId; }
    // GLUT's command menu, made as the first press of its button makes it.
    int commandMenu();

    int displays = 0;
    int presses = 0;
    std::vector<SbTime> displayTimes;
    std::vector<unsigned char> timerCodes;
};

#endif
