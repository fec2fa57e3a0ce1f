// A run of another scene from content (--scene PATH) instead of the game's main scene: the 3D
// toolkit demo and test scenes. It loads the scene and runs frames until --frames (600 in a
// headless run without it) or until the window is closed.
#pragma once
#include "Options.h"

namespace eng {
class Engine;
}

int RunScene(eng::Engine& engine, const AppOptions& opt);
