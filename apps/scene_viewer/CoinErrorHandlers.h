#ifndef APPS_SCENE_VIEWER_COINERRORHANDLERS_H
#define APPS_SCENE_VIEWER_COINERRORHANDLERS_H

#include <Inventor/errors/SoError.h>

// Sends every kind of report of Coin's (SoError, SoDebugError, SoReadError,
// SoMemoryError: each kind has a handler of its own) to one callback while it
// lives, and gives them back to the handlers it found when it goes. Coin's
// handlers are the whole process's, so these nest: the latest made gets the
// reports until it goes. Its owner lives on the stack or for the process.
class CoinErrorHandlers {
public:
    CoinErrorHandlers(SoErrorCB* callback, void* data);
    ~CoinErrorHandlers();
    CoinErrorHandlers(const CoinErrorHandlers&) = delete;
    CoinErrorHandlers& operator=(const CoinErrorHandlers&) = delete;

private:
    struct Handler {
        SoErrorCB* callback;
        void* data;
    };

    Handler error_;
    Handler debugError_;
    Handler readError_;
    Handler memoryError_;
};

#endif
