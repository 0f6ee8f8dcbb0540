#ifndef TESTS_SUPPORT_E2E_VIRTUAL_DISPLAY_H
#define TESTS_SUPPORT_E2E_VIRTUAL_DISPLAY_H

#include <string>
#include <sys/types.h>

namespace e2e {

// An X server of the test's own: `Xvfb -displayfd` picks a free display, so
// tests can run in parallel, each with its own pointer and keyboard. The
// constructor returns once the server accepts connections (or throws
// std::runtime_error after a bounded wait); the destructor kills and reaps it.
// Owned by the test that creates it; not copyable; any one thread.
class VirtualDisplay {
public:
    explicit VirtualDisplay(int width = 1280, int height = 1024);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", the value for DISPLAY.
    const std::string& name() const { return name_; }
    pid_t pid() const { return pid_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    pid_t pid_ = -1;
    std::string name_;
    int width_;
    int height_;
};

} // namespace e2e

#endif
