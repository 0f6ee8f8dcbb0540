#include "ProbedExaminerWindow.h"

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
