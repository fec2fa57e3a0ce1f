// Window-manager hints SDL has no call for. Kept apart from the host: the X11 headers they need
// define macros (None, Status, Window) that clash with the engine's own names.
#pragma once

struct SDL_Window;

namespace eng {

// Asks the window manager to keep the window at aspectW : aspectH while the user resizes it.
// Does nothing outside X11 or where libX11 cannot be opened.
void SetWindowAspectHint(SDL_Window* window, int aspectW, int aspectH);

}  // namespace eng
