// Run-time references and constants of the game, filled by the main component at start-up.
#pragma once
#include "engine/core/Ref.h"

namespace eng {
class Camera;
}
namespace Zelto::HyperCasual {
class SystemService;
}
class LevelManager;
class LevelScreens;
class LevelDebugKeys;
class ResourcesManager;

struct GameData {
    bool initialized = false;
    eng::Ref<eng::Camera> mainCamera;
    eng::Ref<LevelManager> level;
    // The screens the level asks for (the UI manager).
    eng::Ref<LevelScreens> ui;
    eng::Ref<ResourcesManager> resources;
    eng::Ref<Zelto::HyperCasual::SystemService> system;
    // Grabbable layers: they must match the layers the level templates give grabbable bodies.
    int layerGrabbable = 10;
    int layerGrabbable1 = 12;
    int layerGrabbable2 = 13;
    // Present in development builds only.
    eng::Ref<LevelDebugKeys> debug;
    bool platformEditor = false;
    bool platformIOS = false;

    void StartLevel() {}
};
