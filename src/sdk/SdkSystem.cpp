#include "sdk/SdkSystem.h"

#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"

namespace sdk {

namespace {
// An empty folder yields an empty path, not a bare file name, because an empty path is what turns
// a report off.
std::string ReportPath(const std::string& folder, const char* file) {
    return folder.empty() ? std::string() : eng::Files::Join(folder, file);
}
}  // namespace

SdkSystem::SdkSystem(eng::Engine& engine, SdkConfig config, const std::string& dataFolder)
    : _config(std::move(config)), _engine(engine) {
    SdkTimeSource now = [&engine] { return engine.clock().UtcNow(); };
    _analytics = std::make_unique<AnalyticsStandIn>(_config.analytics, _dispatcher,
                                                    ReportPath(dataFolder, kAnalyticsFile), now);
    _attribution = std::make_unique<AttributionStandIn>(_config.attribution, _dispatcher,
                                                        ReportPath(dataFolder, kAttributionFile), now);
    _crashReport = std::make_unique<CrashReportStandIn>(ReportPath(dataFolder, kCrashReportsFile), now);
    // The ad network's draws follow the run's seed (--seed) and the settings' own seed.
    uint32_t seed = engine.options().seed * 2654435761u ^ _config.seed;
    // A run seed of 0 makes the product 0, which leaves the settings' own seed alone to choose the
    // draws.
    _mediation = std::make_unique<MediationStandIn>(engine, _config.mediation, _dispatcher, seed,
                                                    [this] { return NetworkReachable(); });
    _headerBidding = std::make_unique<HeaderBiddingStandIn>(_config.headerBidding, _dispatcher);
}

bool SdkSystem::NetworkReachable() const {
    // Asked each time: the platform may be added after this system.
    eng::Platform* platform = _engine.GetSystem<eng::Platform>();
    // Without a platform system the network counts as reachable.
    return !platform || platform->network().IsReachable();
}

void SdkSystem::CollectEvents() {
    _dispatcher.Tick();
    _mediation->Tick(_engine.time.unscaledDeltaTime());
}

SdkSystem::~SdkSystem() = default;

}  // namespace sdk
