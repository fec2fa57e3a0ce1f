#include "level/LevelUtil.h"

#include <memory>

#include "frame/Data.h"
#include "frame/ManualCoroutine.h"
#include "level/Level.h"
#include "ui/UiManager.h"

eng::Routine LevelUtil::CoClearLevel() {
    auto screen = std::make_unique<ManualCoroutine>(Data::game->ui->CoClearLevel(), true);
    bool running = screen->MoveNext();
    while (running) {
        if (Data::level) Data::level->ManualUpdate();
        co_yield nullptr;
        running = screen->MoveNext();
    }
    Data::user.ClearLevel();
}

eng::Routine LevelUtil::CoFailLevel() {
    auto screen = std::make_unique<ManualCoroutine>(Data::game->ui->CoFailLevel(), true);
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
    if (!level->coSetting->MoveNext()) level->coSetting.reset();
}
