#ifndef GLUTWIN_INTERNAL_XLIBLOOKUP_H
#define GLUTWIN_INTERNAL_XLIBLOOKUP_H

namespace glutwin {

// Every function of Xlib that the library calls is looked up here. Xlib is in
// the process already, loaded for freeglut, and looking its functions up
// there keeps the library built on GLUT and GL alone; but a process may lack
// one (a static build, an Xlib of another make). A function that is missing
// is said once, in one line on standard error that names it and what goes
// without it, and the caller gets null and does without. Static members
// only; use it only on the thread of GLUT's main loop.
class XlibLookUp {
public:
    // Finds a function by name in the process, or null.
    using Finder = void* (*)(const char* name);

    XlibLookUp() = delete;

    // The function called name, or null after the line that says so;
    // withoutIt tells what does not work then ("a window that another
    // client destroys is not noticed").
    template <typename Function>
    static Function* find(const char* name, const char* withoutIt)
    {
        return reinterpret_cast<Function*>(findAddress(name, withoutIt));
    }

    // Looks names up through finder from now on (null: in the process again),
    // so that a test can take a function away.
    static void useFinder(Finder finder);

private:
    static void* findAddress(const char* name, const char* withoutIt);
};

}

#endif
