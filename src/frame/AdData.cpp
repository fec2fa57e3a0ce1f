/*
 * Measures the time since the last ad ended to decide whether an interstitial may show.
 */
#include "frame/AdData.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {
double Now() {
    eng::Engine* e = eng::Engine::Current();
    return e ? e->clock().LocalNow() : 0.0;
}
}  // namespace

AdData::AdData() : _interstitialTime(Now()) {}

double AdData::ElapsedSeconds() const { return Now() - _interstitialTime; }

bool AdData::IsShowInterstitial() const {
    double elapsed = ElapsedSeconds();
    // Strictly greater: at exactly 30 seconds with the default duration the slot is still closed.
    bool show = elapsed > interstitialDuration;
    char buf[160];
    std::snprintf(buf, sizeof buf, "[AdData.IsShowInterstitial] %s = %.7g > %.7g", show ? "True" : "False", elapsed,
                  static_cast<double>(interstitialDuration));
    eng::Log::Info(buf);
    return show;
}

void AdData::OnInterstitialAdEnd() { _interstitialTime = Now(); }
// A rewarded ad restarts the same wait, so an interstitial can't follow it right away.
void AdData::OnRewardedAdEnd() { _interstitialTime = Now(); }
