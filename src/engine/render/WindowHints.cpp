#include "engine/render/WindowHints.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace eng {

// Asks an X11 window manager to keep the window at the picture's aspect while the user resizes it
// (SDL has no call for it). libX11 is opened at run time, as SDL itself does, so the game needs no
// X11 library to start elsewhere.
void SetWindowAspectHint(SDL_Window* window, int aspectW, int aspectH) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    void* lib = SDL_LoadObject("libX11.so.6");
    if (!lib) return;
    using Alloc = XSizeHints* (*)();
    using Get = Status (*)(Display*, Window, XSizeHints*, long*);
    using Set = void (*)(Display*, Window, XSizeHints*);
    using Free = int (*)(void*);
    auto alloc = reinterpret_cast<Alloc>(SDL_LoadFunction(lib, "XAllocSizeHints"));
    auto get = reinterpret_cast<Get>(SDL_LoadFunction(lib, "XGetWMNormalHints"));
    auto set = reinterpret_cast<Set>(SDL_LoadFunction(lib, "XSetWMNormalHints"));
    auto xfree = reinterpret_cast<Free>(SDL_LoadFunction(lib, "XFree"));
    if (alloc && get && set && xfree) {
        if (XSizeHints* hints = alloc()) {
            long supplied = 0;
            get(info.info.x11.display, info.info.x11.window, hints, &supplied);
            hints->flags |= PAspect;
            hints->min_aspect.x = hints->max_aspect.x = aspectW;
            hints->min_aspect.y = hints->max_aspect.y = aspectH;
            set(info.info.x11.display, info.info.x11.window, hints);
            xfree(hints);
        }
    }
    SDL_UnloadObject(lib);
}

}  // namespace eng
