/*
 * Fills and clears the static game state as one set.
 */
#include "frame/Data.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

void Data::Initialize(eng::Engine& engine) {
    platform = engine.GetSystem<eng::Platform>();
    time = &engine.time;
    user = UserData::Load();
    game = std::make_unique<GameData>();
    level = nullptr;
    input = InputData{};
    // Comes after the load because the constructor copies user.levelLists. The pointer it keeps
    // stays valid, as `user` is static and only ever assigned in place.
    abTest = std::make_unique<AbTest>(user);
    ad = std::make_unique<AdData>(&engine);
    debug = DebugData{};
}

void Data::StartLevel() {
    user.StartLevel();
    if (game) game->StartLevel();
}

void Data::Reset() {
    user = UserData{};
    game.reset();
    level = nullptr;
    input = InputData{};
    abTest.reset();
    ad.reset();
    debug = DebugData{};
    platform = nullptr;
    time = nullptr;
}
