// How the game plays its sounds: through the service hub's sound manager, and only while the
// player's sound switch is on.
#pragma once
#include <string_view>

class GameSound {
public:
    // A one-shot sound effect at `volume` dB (no loop, a still-playing instance of the same sound
    // restarts, pitch 1, no delay). Nothing when sound is off or there is no sound manager.
    static void PlaySe(std::string_view name, float volume);
    static void StopAllSe();
};
