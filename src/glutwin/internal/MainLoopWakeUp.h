#ifndef GLUTWIN_INTERNAL_MAINLOOPWAKEUP_H
#define GLUTWIN_INTERNAL_MAINLOOPWAKEUP_H

struct _XDisplay;

namespace glutwin {

// Wakes GLUT's main loop from another thread. freeglut 3.4 sleeps in select()
// on its X connection alone, so the only news that wakes it is news on that
// connection: another connection sends a client message to a window of the
// program's own (unmapped, input only, made for this), the server delivers it,
// and as Xlib reads it from the connection, before freeglut sees it, a 0 ms
// service timer of the dispatcher is armed, which hands the message's number
// to the main thread.

// Called on the thread of GLUT's main loop, from a service timer, with the
// number of each wake-up that arrived, in order.
using WakeUpArrived = void (*)(long number);

// Installs the receiving end on the display of the current GL context (a
// GLUT window's), once for the process; false when there is no such display
// or Xlib lacks what is needed. Only the thread of GLUT's main loop may call
// it.
bool receiveWakeUps(WakeUpArrived arrived);

// The sending end: an X connection of its own to the display that receives,
// so that the thread sending needs nothing of the main thread's connection,
// which Xlib, never told of threads, does not guard. Made and destroyed on
// the thread of GLUT's main loop after receiveWakeUps; send() may be called
// by one other thread at a time.
class WakeUpSender {
public:
    WakeUpSender();
    ~WakeUpSender();
    WakeUpSender(const WakeUpSender&) = delete;
    WakeUpSender& operator=(const WakeUpSender&) = delete;

    bool isOpen() const { return connection != nullptr; }
    void send(long number);

private:
    _XDisplay* connection = nullptr;
    // The receiving window and the message's type, as X identifiers.
    unsigned long target = 0;
    unsigned long messageType = 0;
};

}

#endif
