// A provider whose availability, eCPM and playing state a test sets, recording what it is asked.
#pragma once
#include <string>
#include <vector>

#include "audioads/AudioAdService.h"
#include "audioads/IAudioAdProvider.h"

namespace audioadtest {

// Test double for an ad network. Its public fields serve both as the switches a test sets and as
// the record it reads back. No method here raises an event, so a test that needs one fires show,
// failed, clicked or paid itself.
class FakeAudioAdProvider final : public Zelto::AudioAdManager::IAudioAdProvider {
public:
    explicit FakeAudioAdProvider(std::string name, bool isOdeeo) : _name(std::move(name)), _isOdeeo(isOdeeo) {}

    bool available = false;
    double ecpm = 0.0;
    bool playing = false;
    bool readyAtInit = true;  // calls SetupCallbacks from Init
    int shows = 0;
    int availabilityQueries = 0;
    std::vector<bool> pauses;
    std::vector<std::pair<bool, double>> testModes;
    Zelto::AudioAdManager::AudioAdService* service = nullptr;

    // Stores the service before calling it, so the pointer is already set when SetupCallbacks
    // reaches back into this provider. With readyAtInit false, the test makes that call later
    // through service.
    void Init(std::shared_ptr<const Zelto::AdKeys>, Zelto::AudioAdManager::AudioAdService* s) override {
        service = s;
        if (readyAtInit) s->SetupCallbacks(*this);
    }
    bool IsAnyAdPlaying() override { return playing; }
    // Counts each query, so a test can tell whether it was asked at all; isOdeeoAdAvailable leaves
    // the counter alone.
    bool IsAdAvailable() override {
        ++availabilityQueries;
        return available;
    }
    bool isOdeeoAdAvailable() override { return _isOdeeo && available; }
    // Succeeds even when available is false, and playing stays true until the test clears it.
    void Show() override {
        ++shows;
        playing = true;
    }
    void SetPause(bool p) override { pauses.push_back(p); }
    void SetTestMode(bool on, double e) override { testModes.emplace_back(on, e); }
    double GetECPM() override { return ecpm; }
    NameEvent& OnAdShow() override { return show; }
    FailedEvent& OnAdShowFailed() override { return failed; }
    NameEvent& OnAdClicked() override { return clicked; }
    PaidEvent& OnAdPaid() override { return paid; }
    std::string Name() const override { return _name; }

    NameEvent show;
    FailedEvent failed;
    NameEvent clicked;
    PaidEvent paid;

private:
    std::string _name;
    bool _isOdeeo;
};

}  // namespace audioadtest
