/*
 * Makes OpenGL contexts that need neither a window nor an X server. The first EglContext to be
 * built sets up a display and a configuration that all later ones share, and a failure there is
 * kept and handed to each of them. The constructor then creates its own context and makes it
 * current, noting the reason when a step fails. Drawing needs a framebuffer object, since the
 * contexts have no surface.
 */
#include "EglContext.h"

#include <EGL/eglext.h>

#include <cstring>
#include <vector>

namespace {

// EGL's error codes by their names, for the line that says why.
std::string eglErrorName(EGLint code)
{
    switch (code) {
    case EGL_NOT_INITIALIZED: return "EGL_NOT_INITIALIZED";
    case EGL_BAD_ACCESS: return "EGL_BAD_ACCESS";
    case EGL_BAD_ALLOC: return "EGL_BAD_ALLOC";
    case EGL_BAD_ATTRIBUTE: return "EGL_BAD_ATTRIBUTE";
    case EGL_BAD_CONFIG: return "EGL_BAD_CONFIG";
    case EGL_BAD_CONTEXT: return "EGL_BAD_CONTEXT";
    case EGL_BAD_DISPLAY: return "EGL_BAD_DISPLAY";
    case EGL_BAD_MATCH: return "EGL_BAD_MATCH";
    case EGL_BAD_PARAMETER: return "EGL_BAD_PARAMETER";
    case EGL_BAD_SURFACE: return "EGL_BAD_SURFACE";
    default: return "EGL error " + std::to_string(code);
    }
}

// The default argument is evaluated at each call, so this has to follow the failed EGL call
// directly. Reading the error also resets it, so a caller that needs the code itself reads it once
// and passes it in.
std::string failed(const char* call, EGLint code = eglGetError())
{
    return std::string(call) + " failed (" + eglErrorName(code) + ")";
}

// Looks for a whole word in the space-separated list, since a plain search would also find a name
// that is only the beginning of a longer one. A null list, which EGL returns when it cannot be
// asked without a display, counts as empty.
bool hasExtension(const char* extensions, const char* name)
{
    if (extensions == nullptr) {
        return false;
    }
    const std::size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at != nullptr; at = std::strstr(at + length, name)) {
        const bool starts = at == extensions || at[-1] == ' ';
        if (starts && (at[length] == ' ' || at[length] == '\0')) {
            return true;
        }
    }
    return false;
}

// The first device's display, for drivers (NVIDIA's among them) that have
// no surfaceless platform.
EGLDisplay deviceDisplay(std::string& why)
{
    const auto queryDevices = reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    EGLint count = 0;
    // With no room given, this call only counts the devices; the one below fetches them.
    if (queryDevices == nullptr || queryDevices(0, nullptr, &count) != EGL_TRUE || count == 0) {
        why = "EGL offers no device";
        return EGL_NO_DISPLAY;
    }
    std::vector<EGLDeviceEXT> devices(static_cast<std::size_t>(count));
    queryDevices(count, devices.data(), &count);
    for (EGLDeviceEXT device : devices) {
        const EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, device, nullptr);
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr) == EGL_TRUE) {
            return display;
        }
        // Each failure replaces the one before, so the last device tried gives the reason if none
        // works.
        why = failed("eglInitialize on an EGL device");
    }
    return EGL_NO_DISPLAY;
}

// Mesa's surfaceless platform first: it needs no device node, and falls
// back on software drawing where there is no GPU.
EGLDisplay displayWithoutWindows(std::string& why)
{
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    const bool surfaceless = hasExtension(extensions, "EGL_MESA_platform_surfaceless");
    const bool device = hasExtension(extensions, "EGL_EXT_platform_device");
    if (!surfaceless && !device) {
        why = "EGL offers neither Mesa's surfaceless platform nor a device";
        return EGL_NO_DISPLAY;
    }
    if (surfaceless) {
        const EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr) == EGL_TRUE) {
            return display;
        }
        why = display == EGL_NO_DISPLAY ? failed("eglGetPlatformDisplay") : failed("eglInitialize");
    }
    // If the device fails as well, its reason replaces the surfaceless one; without the device
    // extension, the surfaceless reason stays.
    return device ? deviceDisplay(why) : EGL_NO_DISPLAY;
}

// `failure` means something only while `display` is EGL_NO_DISPLAY.
struct SharedDisplay {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLConfig config = nullptr;
    std::string failure;
};

// Initialised once: an EGL display is the process's, and terminating it
// would end every context on it.
const SharedDisplay& sharedDisplay()
{
    static const SharedDisplay shared = [] {
        SharedDisplay made;
        made.display = displayWithoutWindows(made.failure);
        if (made.display == EGL_NO_DISPLAY) {
            return made;
        }
        // Has to come before a context is created, because EGL otherwise makes contexts for OpenGL
        // ES.
        if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE) {
            made.failure = failed("eglBindAPI(EGL_OPENGL_API)");
            made.display = EGL_NO_DISPLAY;
            return made;
        }
        // No surface of any kind: the pictures are framebuffer objects.
        const EGLint attributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
        EGLint count = 0;
        if (eglChooseConfig(made.display, attributes, &made.config, 1, &count) != EGL_TRUE || count == 0) {
            made.failure = "EGL has no configuration for OpenGL without a surface";
            // Clearing the display lets the constructor recognise every kind of failure by one
            // test.
            made.display = EGL_NO_DISPLAY;
        }
        return made;
    }();
    return shared;
}

} // namespace

EglContext::EglContext()
{
    const SharedDisplay& shared = sharedDisplay();
    if (shared.display == EGL_NO_DISPLAY) {
        failure_ = shared.failure;
        return;
    }
    // No version asked for: EGL then gives the compatibility profile, whose
    // fixed-function pipeline Coin draws with.
    context_ = eglCreateContext(shared.display, shared.config, EGL_NO_CONTEXT, nullptr);
    // display_ is still unset here, but the destructor returns early without a context and never
    // uses it.
    if (context_ == EGL_NO_CONTEXT) {
        failWith("eglCreateContext");
        return;
    }
    display_ = shared.display;
    if (!makeCurrent()) {
        failWith("eglMakeCurrent");
    }
}

// A context that is current is only marked for deletion by eglDestroyContext, so it is released
// first. One that is current elsewhere is left so. The shared display stays open.
EglContext::~EglContext()
{
    if (context_ == EGL_NO_CONTEXT) {
        return;
    }
    if (eglGetCurrentContext() == context_) {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    eglDestroyContext(display_, context_);
}

// Gives false for a context that was never made, without calling EGL. Both the drawing and the
// reading surface are left out.
bool EglContext::makeCurrent() const
{
    return context_ != EGL_NO_CONTEXT && eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_) == EGL_TRUE;
}

// Call it right after the failed EGL call: the error is read once here and used for both the flag
// and the text.
void EglContext::failWith(const char* call)
{
    const EGLint code = eglGetError();
    outOfMemory_ = code == EGL_BAD_ALLOC;
    failure_ = failed(call, code);
}
