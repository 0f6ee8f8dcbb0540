#ifndef TESTS_GLUTWIN_SERVICETIMERCOUNT_H
#define TESTS_GLUTWIN_SERVICETIMERCOUNT_H

// How many of the library's own timers (the sensor servicing's and the frame
// pacing's, which reach GlutMaster::serviceTimerCallback) have fired in this
// process. The test program's glutTimerFunc takes the place of freeglut's to
// count them.
int serviceTimersFired();

#endif
