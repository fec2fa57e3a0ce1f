/*
 * Polls the keyboard and turns key presses into end flags on the running level, a new saved level
 * number or a changed network state. No level is ended here: the flags are picked up by the
 * level's own loop on its next pass, so the normal clear or retry sequence runs.
 */
#include "frame/flow/DebugManager.h"

#include <algorithm>
#include <limits>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Platform.h"
#include "frame/Data.h"
#include "level/Level.h"

ENG_COMPONENT(DebugManager, "DebugManager") {}

void DebugManager::UpdateEvent() {
    eng::Platform* platform = engine().GetSystem<eng::Platform>();
    if (!platform || !platform->info().developmentBuild) return;
    eng::InputState* in = eng::InputState::Of(engine());
    Level* level = Data::level.get();
    if (!in || !level) return;
    using K = eng::KeyCode;
    if (in->GetKeyDown(K::R)) level->retryLevel = true;
    if (in->GetKeyDown(K::E)) level->clearLevel = true;
    if (in->GetKeyDown(K::F) || in->GetKeyDown(K::RightArrow)) {
        // Adding one to the largest int would overflow, so the number stops there.
        if (Data::user.level < std::numeric_limits<int>::max()) Data::user.level += 1;
        Data::user.Save();
        level->retryLevel = true;
    }
    if (in->GetKeyDown(K::D) || in->GetKeyDown(K::LeftArrow)) {
        // At level 1 the number stays 1 (max(0, 1)), yet the level is still retried.
        Data::user.level = std::max(Data::user.level - 1, 1);
        Data::user.Save();
        level->retryLevel = true;
    }
    // N switches the network off and on, to try the offline paths.
    if (in->GetKeyDown(K::N)) {
        platform->network().ToggleForcedOffline();
        eng::Log::Info(std::string("[DebugManager.UpdateEvent] network forced ") +
                       (platform->network().forcedOffline() ? "off" : "on"));
    }
}
