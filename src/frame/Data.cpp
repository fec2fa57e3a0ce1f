/*
 * Fills and empties the hub's static records as a set.
 */
#include "frame/Data.h"

void Data::Initialize() {
    user = UserData::Load();
    game = std::make_unique<GameData>();
    level = nullptr;
    input = InputData{};
    // Built from the user record, which therefore has to be loaded before this line.
    abTest = std::make_unique<AbTest>(user);
    ad = std::make_unique<AdData>();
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
}
