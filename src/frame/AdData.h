// Interstitial pacing: a slot opens when more than `interstitialDuration` seconds of wall-clock time
// have passed since the last slot ended (or since start-up). Not saved: every launch starts afresh.
#pragma once

namespace eng {
class Engine;
}

class AdData {
public:
    // Reads the wall clock of `engine` (none: the clock reads 0).
    explicit AdData(eng::Engine* engine);
    float loadCheckTime = 0.0f;
    float loadCheckDuration = 5.0f;
    float interstitialDuration = 30.0f;

    bool IsShowInterstitial() const;
    void OnInterstitialAdEnd();
    void OnRewardedAdEnd();
    double ElapsedSeconds() const;

private:
    double Now() const;

    eng::Engine* _engine;
    double _interstitialTime;  // local wall clock, seconds
};
