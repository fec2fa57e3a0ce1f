// sdk::SdkSystem: the engine system that owns the stand-ins of the analytics, attribution,
// crash-report, ad-mediation and header-bidding SDKs of the engine it is added to, with their
// settings and report files in the persistent data folder. It hands its engine on to the stand-ins
// that draw or play, and tells them whether the platform reports a network. At the start of every
// frame it delivers the answers that have fallen due, so SDK callbacks run on the main thread a
// few frames after the call, as from the real SDKs.
//
//   auto& sdks = engine.AddSystem<sdk::SdkSystem>(engine, config, platform.dataFolder().path());
//   sdks.analytics().LogEvent("level_start");
#pragma once
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "sdk/AnalyticsStandIn.h"
#include "sdk/AttributionStandIn.h"
#include "sdk/CrashReportStandIn.h"
#include "sdk/HeaderBiddingStandIn.h"
#include "sdk/MediationStandIn.h"
#include "sdk/SdkConfig.h"
#include "sdk/SdkDispatcher.h"

namespace sdk {

class SdkSystem final : public eng::EngineSystem {
public:
    static constexpr const char* kAnalyticsFile = "analytics.jsonl";
    static constexpr const char* kAttributionFile = "attribution.jsonl";
    static constexpr const char* kCrashReportsFile = "crash_reports.jsonl";

    // `dataFolder`: where the report files go; empty writes none. Report lines are stamped with
    // `engine`'s clock.
    SdkSystem(eng::Engine& engine, SdkConfig config, const std::string& dataFolder);
    ~SdkSystem() override;


    // After the platform (-1000), before everything that could ask for an answer this frame.
    int Order() const override { return -900; }
    // Delivers due answers, then moves the mediation network's clocks on by the last frame's
    // unscaled time.
    void CollectEvents() override;

    const SdkConfig& config() const { return _config; }
    SdkDispatcher& dispatcher() { return _dispatcher; }
    AnalyticsStandIn& analytics() { return *_analytics; }
    AttributionStandIn& attribution() { return *_attribution; }
    CrashReportStandIn& crashReport() { return *_crashReport; }
    MediationStandIn& mediation() { return *_mediation; }
    HeaderBiddingStandIn& headerBidding() { return *_headerBidding; }

private:
    bool NetworkReachable() const;

    SdkConfig _config;
    SdkDispatcher _dispatcher;  // declared before the stand-ins: they forget their posts in it when they go
    std::unique_ptr<AnalyticsStandIn> _analytics;
    std::unique_ptr<AttributionStandIn> _attribution;
    std::unique_ptr<CrashReportStandIn> _crashReport;
    std::unique_ptr<MediationStandIn> _mediation;
    std::unique_ptr<HeaderBiddingStandIn> _headerBidding;
    eng::Engine& _engine;
};

}  // namespace sdk
