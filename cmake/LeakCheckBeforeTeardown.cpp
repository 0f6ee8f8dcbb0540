// Part of the glutwin library in the sanitizer build only, where the link
// sends every call of glutInit and glutCreateWindow here.
//
// freeglut's glutInit registers an exit handler that closes the X display, and
// closing it makes Mesa unload its driver. LeakSanitizer looks for leaks only
// after every exit handler has run, and by then finds the memory that the
// driver kept through its own globals unreachable, in a module that it can no
// longer name, so that no suppression can match it. An exit handler
// registered after glutInit's runs before it: the leak check is made there,
// as the program calls exit, with every library still loaded and the display
// open. Memory that the program has lost is just as unreachable then.
//
// The first window registers the check once more, to run earlier still: its
// GL context makes Mesa start its work queues, whose threads an exit handler
// of Mesa's, registered then, stops; a thread still on its way out when the
// check stops the world made LeakSanitizer's tracer crash now and then. The
// check runs once; a second call does nothing.

#include <sanitizer/lsan_interface.h>

#include <cstdlib>

extern "C" void __real_glutInit(int* argc, char** argv);
extern "C" int __real_glutCreateWindow(const char* title);

namespace {

void checkLeaksBeforeTeardown()
{
    __lsan_do_leak_check();
}

void registerCheckOnce(bool& registered)
{
    if (!registered) {
        std::atexit(checkLeaksBeforeTeardown);
        registered = true;
    }
}

} // namespace

// Seen from outside a shared library built with hidden visibility: a program
// linked with --wrap takes its own calls of glutInit and glutCreateWindow to
// these, and finds them in the library.
extern "C" __attribute__((visibility("default"))) void __wrap_glutInit(int* argc, char** argv)
{
    __real_glutInit(argc, argv);
    static bool registered = false;
    registerCheckOnce(registered);
}

extern "C" __attribute__((visibility("default"))) int __wrap_glutCreateWindow(const char* title)
{
    const int window = __real_glutCreateWindow(title);
    static bool registered = false;
    registerCheckOnce(registered);
    return window;
}
