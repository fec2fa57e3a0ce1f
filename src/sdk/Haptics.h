// Stand-in for the haptics package: plays a preset pattern. On this desktop platform a preset is a
// short rumble of the first connected game controller that supports it; with none, nothing happens.
// Every request is counted, so tests can see that the game asked.
#pragma once

class Haptics {
public:
    enum class Preset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

    static void PlayPreset(Preset preset);
    // Requests since start (per preset and in total).
    static int Count(Preset preset);
    static int TotalCount();
    // Rumbles the first controller that has rumble, for `ms` milliseconds. False when there is none.
    static bool Rumble(float lowStrength, float highStrength, unsigned ms);
};
