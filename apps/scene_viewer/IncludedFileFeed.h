#ifndef APPS_SCENE_VIEWER_INCLUDEDFILEFEED_H
#define APPS_SCENE_VIEWER_INCLUDEDFILEFEED_H

#include "ScreenedBytes.h"

#include <functional>
#include <string>
#include <thread>

// A file that the scene includes, given to Coin's reader through a pipe
// that a thread of its own fills with the file's screened bytes
// (ScreenedBytes.h). Coin opens an included file only by name, and would
// read whatever the file holds by then; the pipe's /dev/fd name gives it
// exactly the bytes that were checked, decompressed, so that Coin never
// decompresses a file itself. Made, told and finished on the thread that
// reads the scene.
class IncludedFileFeed {
public:
    // Starts feeding the regular file open as `descriptor` (through a copy
    // of its own) from its start.
    explicit IncludedFileFeed(int descriptor);
    // Ends the feed as finish() does.
    ~IncludedFileFeed();
    IncludedFileFeed(const IncludedFileFeed&) = delete;
    IncludedFileFeed& operator=(const IncludedFileFeed&) = delete;

    // Why the file cannot be fed ("cannot be read: REASON"); empty when the
    // feed runs.
    const std::string& openProblem() const { return openProblem_; }
    // What Coin opens: the pipe's end to read from, as /dev/fd/N.
    const std::string& coinName() const { return coinName_; }
    // Whether the file is binary, and its length (ScreenedBytes.h).
    const ScreenedBytes& bytes() const { return bytes_; }
    // Runs `open`, Coin's open of coinName(), and then closes the feed's own
    // end of the pipe, so that the feed stops when Coin closes its end.
    // Gives what `open` gave.
    bool openBy(const std::function<bool()>& open);
    // Stops the feed where it is, Coin having read all it wanted of the
    // file or not, and gives why the file cannot be shown; empty when it
    // can. Once only.
    std::string finish();

private:
    void feed();
    bool deliver(const char* bytes, std::size_t count);

    ScreenedBytes bytes_;
    std::string openProblem_;
    int readEnd_ = -1;
    int writeEnd_ = -1;
    // Tells the feed to stop waiting for Coin.
    int stop_ = -1;
    std::string coinName_;
    std::string problem_;
    std::thread thread_;
};

#endif
