/*
 * Stands in front of GLX's context creation and destruction and passes calls on to the next
 * definition in the search order. While a MenuCreation lives, creations yield one counted context,
 * which outlives that object until its last user destroys it.
 */
#include "glutwin/internal/MenuCreation.h"

#include <GL/glx.h>
#include <dlfcn.h>

namespace {

bool creatingMenu = false;
GLXContext menuContext = nullptr;
int menuContextUsers = 0;

using CreateNewContext = GLXContext (*)(Display*, GLXFBConfig, int, GLXContext, Bool);
using DestroyContext = void (*)(Display*, GLXContext);

template <typename Function>
Function glxFunction(const char* name)
{
    // RTLD_NEXT skips this library's own definition; finding that again would recurse without end.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}

namespace glutwin {

MenuCreation::MenuCreation()
{
    creatingMenu = true;
}

MenuCreation::~MenuCreation()
{
    creatingMenu = false;
}

}

extern "C" GLXContext glXCreateNewContext(Display* display, GLXFBConfig config, int renderType, GLXContext shareList,
                                          Bool direct)
{
    static const auto create = glxFunction<CreateNewContext>("glXCreateNewContext");
    if (!creatingMenu) {
        return create(display, config, renderType, shareList, direct);
    }
    if (menuContext == nullptr) {
        menuContext = create(display, config, renderType, shareList, direct);
    }
    // A failure is not counted, so the next call tries again.
    if (menuContext != nullptr) {
        ++menuContextUsers;
    }
    return menuContext;
}

extern "C" void glXDestroyContext(Display* display, GLXContext context)
{
    static const auto destroy = glxFunction<DestroyContext>("glXDestroyContext");
    if (context != nullptr && context == menuContext) {
        // With two users, the first destroy leaves 1 and returns; the second reaches 0 and goes on
        // to GLX.
        if (--menuContextUsers > 0) {
            return;
        }
        menuContext = nullptr;
    }
    destroy(display, context);
}
