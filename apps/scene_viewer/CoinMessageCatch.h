#ifndef APPS_SCENE_VIEWER_COINMESSAGECATCH_H
#define APPS_SCENE_VIEWER_COINMESSAGECATCH_H

#include "CoinErrorHandlers.h"

#include <functional>
#include <string>

// Takes over every report that Coin would print while it lives (read errors,
// debug errors and warnings, memory errors), keeping only the first, on one
// line (coinMessageLine), so that one bad file gives the user one line. Made
// while a file is read and checked; it takes the reports from any
// CoinMessageRelay until it goes.
class CoinMessageCatch {
public:
    // `fileNameOf` gives, for the file name in a read error's "Occurred at"
    // part, the name to show; empty leaves the file unnamed.
    explicit CoinMessageCatch(std::function<std::string(const std::string&)> fileNameOf);

    // A read error as "line N: WHAT", "position N: WHAT" or "line N of FILE:
    // WHAT"; any other report as Coin wrote it; empty when none came.
    const std::string& first() const { return first_; }

private:
    static void keepFirst(const SoError* error, void* data);

    std::function<std::string(const std::string&)> fileNameOf_;
    std::string first_;
    // Last, so that it is made once the rest is ready for a report.
    CoinErrorHandlers handlers_;
};

#endif
