// sdk::AttributionStandIn: the attribution SDK as this desktop build has it. Every call is written
// as one JSON line to "attribution.jsonl" (the app token is a secret and is never written: the line
// says only whether one was given). Ad-id requests are answered a few frames later with the
// configured id; after Start the configured install attribution is reported to the
// attribution-changed handler after its delay, counted from the end of the first-session delay
// when the configuration asks for one.
#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "sdk/AttributionSdk.h"
#include "sdk/SdkConfig.h"
#include "sdk/SdkDispatcher.h"
#include "sdk/SdkJsonlLog.h"
#include "sdk/SdkTimeSource.h"

namespace sdk {

class AttributionStandIn final : public AttributionSdk {
public:
    // `dispatcher` must outlive the stand-in.
    AttributionStandIn(AttributionSettings settings, SdkDispatcher& dispatcher, std::string jsonlPath,
                       SdkTimeSource now);
    ~AttributionStandIn() override;

    void Start(AttributionConfig config) override;
    void TrackEvent(const AttributionEvent& event) override;
    void TrackAdRevenue(const AttributionAdRevenue& revenue) override;
    void GetAdId(std::function<void(const std::string&)> done) override;
    void EndFirstSessionDelay() override;

    bool started() const { return _started; }
    // The last kKeptRecords of each kind (the file has them all).
    const std::deque<AttributionEvent>& trackedEvents() const { return _events; }
    const std::deque<AttributionAdRevenue>& adRevenues() const { return _revenues; }
    static constexpr size_t kKeptRecords = 1000;
    AttributionSettings& settings() { return _settings; }

private:
    void ScheduleAttribution();

    AttributionSettings _settings;
    SdkDispatcher& _dispatcher;
    SdkJsonlLog _log;
    SdkTimeSource _now;
    AttributionConfig _config;
    bool _started = false;
    bool _delayEnded = false;
    bool _attributionScheduled = false;
    std::deque<AttributionEvent> _events;
    std::deque<AttributionAdRevenue> _revenues;
};

}  // namespace sdk
