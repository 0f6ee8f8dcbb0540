/*
 * Reaches the real swap behind a shim's own and turns numbers into text in a stack array, sent out
 * by write without stdio.
 */
#include "SwapHook.h"

#include <dlfcn.h>
#include <unistd.h>

void realSwapBuffers(Display* display, GLXDrawable drawable)
{
    using Swap = void (*)(Display*, GLXDrawable);
    // RTLD_NEXT passes over the shim's own glXSwapBuffers, which would otherwise call itself
    // without end.
    static const auto swap = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    swap(display, drawable);
}

void writeAll(int fd, const char* text, unsigned long length)
{
    while (length > 0) {
        const ssize_t written = write(fd, text, length);
        if (written <= 0) {
            return;
        }
        text += written;
        length -= static_cast<unsigned long>(written);
    }
}

char* appendDecimal(char* position, unsigned long long value)
{
    char digits[24];
    int count = 0;
    // Digits come out last first, 305 as 5, 0, 3; zero still yields one.
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (count > 0) {
        *position++ = digits[--count];
    }
    return position;
}
