/*
 * Plays the end screens of a level by stepping the screen's routine by hand, and updates the user
 * record only after that routine has ended. The clear sequence also updates the level at each
 * step, while the fail sequence leaves it standing still. The settings window is stepped the same
 * way, but by its caller, one step per call.
 */
#include "level/LevelUtil.h"

#include <memory>

#include "frame/Data.h"
#include "frame/ManualCoroutine.h"
#include "level/Level.h"
#include "level/LevelScreens.h"

namespace {
// The screen's routine, or none when the level has no screens (the sequence then ends at once).
eng::Routine ClearScreen() {
    LevelScreens* screens = Data::game ? Data::game->ui.get() : nullptr;
    return screens ? screens->CoClearLevel() : eng::Routine{};
}
eng::Routine FailScreen() {
    LevelScreens* screens = Data::game ? Data::game->ui.get() : nullptr;
    return screens ? screens->CoFailLevel() : eng::Routine{};
}
}  // namespace

eng::Routine LevelUtil::CoClearLevel() {
    auto screen = std::make_unique<ManualCoroutine>(ClearScreen(), true);
    // The first step is taken before any yield, so a screen that ends at once leads straight to
    // the record update.
    bool running = screen->MoveNext();
    while (running) {
        // Play advances here, once per step in which the clear screen is still running.
        if (Data::level) Data::level->ManualUpdate();
        co_yield nullptr;
        running = screen->MoveNext();
    }
    Data::user.ClearLevel();
}

eng::Routine LevelUtil::CoFailLevel() {
    auto screen = std::make_unique<ManualCoroutine>(FailScreen(), true);
    bool running = screen->MoveNext();
    while (running) {
        co_yield nullptr;
        running = screen->MoveNext();
    }
    Data::user.FailLevel();
}

eng::Routine LevelUtil::CoRetry() { co_return; }

void LevelUtil::UpdateCoroutine() {
    Level* level = Data::level.get();
    if (!level || !level->coSetting) return;
    // Dropping the ended routine makes later calls return at the check above, until another window
    // is set.
    if (!level->coSetting->MoveNext()) level->coSetting.reset();
}
