/*
 * Counts menu creations by defining glutCreateMenu itself and forwarding each call to the next
 * definition that dlsym finds.
 */
#include "MenuCreationCount.h"

#include <GL/glut.h>

#include <dlfcn.h>

namespace {

int created = 0;

}

extern "C" int glutCreateMenu(void (*callback)(int value))
{
    using CreateMenu = int (*)(void (*)(int));
    static const auto freeglut = reinterpret_cast<CreateMenu>(dlsym(RTLD_NEXT, "glutCreateMenu"));
    ++created;
    return freeglut(callback);
}

int menusCreated()
{
    return created;
}
