#ifndef APPS_SCENE_VIEWER_COINMESSAGECATCH_H
#define APPS_SCENE_VIEWER_COINMESSAGECATCH_H

#include <Inventor/errors/SoError.h>

#include <functional>
#include <string>

// Takes over every report that Coin would print while it lives (read errors,
// debug errors and warnings, memory errors), keeping only the first, on one
// line, so that one bad file gives the user one line. Only one may live at a
// time; Coin's handlers are process-wide.
class CoinMessageCatch {
public:
    // `fileNameOf` gives, for the file name in a read error's "Occurred at"
    // part, the name to show; empty leaves the file unnamed.
    explicit CoinMessageCatch(std::function<std::string(const std::string&)> fileNameOf);
    ~CoinMessageCatch();
    CoinMessageCatch(const CoinMessageCatch&) = delete;
    CoinMessageCatch& operator=(const CoinMessageCatch&) = delete;

    // A read error as "line N: WHAT", "position N: WHAT" or "line N of FILE:
    // WHAT"; any other report as Coin wrote it; empty when none came.
    const std::string& first() const { return first_; }

private:
    struct Handler {
        SoErrorCB* callback;
        void* data;
    };

    static void keepFirst(const SoError* error, void* data);

    std::function<std::string(const std::string&)> fileNameOf_;
    Handler error_;
    Handler debugError_;
    Handler readError_;
    Handler memoryError_;
    std::string first_;
};

#endif
