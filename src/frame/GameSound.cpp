/*
 * Forwards effect calls to the sound manager, looked up through Data::game on each call, and drops
 * them silently while a link is null.
 */
#include "frame/GameSound.h"

#include "frame/Data.h"
#include "service/SoundManager.h"
#include "service/hub/SystemService.h"

namespace {
Zelto::SoundManager* Sound() {
    if (!Data::game || !Data::game->system) return nullptr;
    return Data::game->system->soundManager.get();
}
}  // namespace

void GameSound::PlaySe(std::string_view name, float volume) {
    if (!Data::user.sound) return;
    if (auto* s = Sound()) s->PlaySe(name, volume, false, true, 1.0f, 0.0f);
}

// Ignores the sound switch, so effects already playing can still be stopped after it is turned
// off.
void GameSound::StopAllSe() {
    if (auto* s = Sound()) s->StopAllSe();
}
