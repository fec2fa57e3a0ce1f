/*
 * Measures the time since the last ad ended and compares it with the configured pause.
 */
#include "frame/AdData.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

// The engine's clock is read at every call: a run may replace it after start-up.
double AdData::Now() const { return _engine ? _engine->clock().LocalNow() : 0.0; }

// _engine is declared before _interstitialTime, so it is already set when Now() reads it here.
AdData::AdData(eng::Engine* engine) : _engine(engine), _interstitialTime(Now()) {}

double AdData::ElapsedSeconds() const { return Now() - _interstitialTime; }

bool AdData::IsShowInterstitial() const {
    double elapsed = ElapsedSeconds();
    // Strictly greater: with a duration of 30, exactly 30 seconds is still too early.
    bool show = elapsed > interstitialDuration;
    char buf[160];
    std::snprintf(buf, sizeof buf, "[AdData.IsShowInterstitial] %s = %.7g > %.7g", show ? "True" : "False", elapsed,
                  static_cast<double>(interstitialDuration));
    eng::Log::Info(buf);
    return show;
}

void AdData::OnInterstitialAdEnd() { _interstitialTime = Now(); }
// A rewarded ad restarts the same wait as an interstitial.
void AdData::OnRewardedAdEnd() { _interstitialTime = Now(); }
