/*
 * Notes each display, timer and mouse press before passing it to the examiner window, so the
 * records are up to date while the base class handles the call.
 */
#include "ProbedExaminerWindow.h"

#include <GL/glut.h>

ProbedExaminerWindow::ProbedExaminerWindow()
    : GlutExaminerWindow("Examiner", size, size, 60, 60, 50)
{}

ProbedExaminerWindow::~ProbedExaminerWindow()
{
    close();
}

void ProbedExaminerWindow::handleDisplay()
{
    ++displays;
    displayTimes.push_back(SbTime::getTimeOfDay());
    GlutExaminerWindow::handleDisplay();
}

void ProbedExaminerWindow::handleTimer(unsigned char code)
{
    timerCodes.push_back(code);
    GlutExaminerWindow::handleTimer(code);
}

void ProbedExaminerWindow::handleMouse(int button, int state, int x, int y)
{
    if (state == GLUT_DOWN) {
        ++presses;
    }
    GlutExaminerWindow::handleMouse(button, state, x, y);
}

int ProbedExaminerWindow::commandMenu()
{
    // GLUT attaches menus to the current window, so this one is made current first.
    glutSetWindow(windowId);
    rightMenu.realise();
    return rightMenu.menuId;
}
