#ifndef BENCH_COMMON_SETTLE_H
#define BENCH_COMMON_SETTLE_H

// Runs GLUT's event loop until the X server has mapped, sized and exposed the
// windows just created and GLUT has reshaped and drawn them, and whatever
// that scheduled has run. Each round first waits for the server's answer, so
// that every event it has sent is queued before GLUT looks.
void settleWindows();

#endif
