// Part of the glutwin library in the sanitizer build only, where the link
// sends every call of glutInit here.
//
// freeglut's glutInit registers an exit handler that closes the X display, and
// closing it makes Mesa unload its driver. LeakSanitizer looks for leaks only
// after every exit handler has run, and by then finds the memory that the
// driver kept through its own globals unreachable, in a module that it can no
// longer name, so that no suppression can match it. An exit handler
// registered after glutInit's runs before it: the leak check is made there,
// as the program calls exit, with every library still loaded and the display
// open. Memory that the program has lost is just as unreachable then.

#include <sanitizer/lsan_interface.h>

#include <cstdlib>

extern "C" void __real_glutInit(int* argc, char** argv);

namespace {

void checkLeaksBeforeTeardown()
{
    __lsan_do_leak_check();
}

} // namespace

extern "C" void __wrap_glutInit(int* argc, char** argv)
{
    __real_glutInit(argc, argv);
    static bool registered = false;
    if (!registered) {
        std::atexit(checkLeaksBeforeTeardown);
        registered = true;
    }
}
