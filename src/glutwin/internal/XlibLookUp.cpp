/*
 * Asks a replaceable finder, by default dlsym over the whole process, for each address and passes
 * null on to the caller.
 */
#include "glutwin/internal/XlibLookUp.h"

#include <cstdio>
#include <dlfcn.h>
#include <set>
#include <string>

namespace glutwin {

namespace {

void* inTheProcess(const char* name)
{
    return dlsym(RTLD_DEFAULT, name);
}

XlibLookUp::Finder finder = inTheProcess;

}

void XlibLookUp::useFinder(Finder replacement)
{
    finder = replacement != nullptr ? replacement : inTheProcess;
}

void* XlibLookUp::findAddress(const char* name, const char* withoutIt)
{
    void* found = finder(name);
    if (found == nullptr) {
        static std::set<std::string> said;
        // The second member is true only on a name's first insertion, so repeated failures stay
        // silent.
        if (said.insert(name).second) {
            std::fprintf(stderr, "glutwin: this process's Xlib has no %s, so %s\n", name, withoutIt);
            std::fflush(stderr);
        }
    }
    return found;
}

}
