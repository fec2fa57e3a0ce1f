/*
 * Maps each preset to two motor strengths and a duration, and sends them to a game controller
 * through SDL. The controller is looked up anew for every rumble, so one plugged in later is
 * found.
 */
#include "sdk/Haptics.h"

#include <array>

#include <SDL.h>

namespace {
// One slot per preset, indexed by the enum value: a new preset needs a larger array.
std::array<int, 7>& Counts() {
    static std::array<int, 7> counts{};
    return counts;
}

SDL_GameController* FirstRumbleController() {
    // SDL's controller subsystem is started on first need; if that fails, there is no rumble.
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (c && SDL_GameControllerHasRumble(c)) return c;
        if (c) SDL_GameControllerClose(c);
    }
    return nullptr;
}
}  // namespace

bool Haptics::Rumble(float lowStrength, float highStrength, unsigned ms) {
    SDL_GameController* c = FirstRumbleController();
    if (!c) return false;
    // Clamped first, as a strength above 1 would not fit 16 bits. 0.5 becomes 32767.
    auto level = [](float s) { return static_cast<Uint16>((s < 0 ? 0 : s > 1 ? 1 : s) * 0xFFFF); };
    bool ok = SDL_GameControllerRumble(c, level(lowStrength), level(highStrength), ms) == 0;
    return ok;
}

void Haptics::PlayPreset(Preset preset) {
    // Counted before the rumble, so requests without a controller count too.
    Counts()[static_cast<int>(preset)]++;
    switch (preset) {
        case Preset::Selection: Rumble(0.0f, 0.35f, 25); break;
        case Preset::LightImpact: Rumble(0.2f, 0.3f, 30); break;
        case Preset::MediumImpact: Rumble(0.4f, 0.5f, 40); break;
        case Preset::HeavyImpact: Rumble(0.8f, 0.8f, 50); break;
        case Preset::Success: Rumble(0.3f, 0.6f, 80); break;
        case Preset::Warning: Rumble(0.5f, 0.5f, 120); break;
        case Preset::Failure: Rumble(0.8f, 0.4f, 160); break;
    }
}

int Haptics::Count(Preset preset) { return Counts()[static_cast<int>(preset)]; }

int Haptics::TotalCount() {
    int n = 0;
    for (int c : Counts()) n += c;
    return n;
}
