#include "sdk/SdkSystem.h"

#include "engine/platform/Files.h"

namespace sdk {

namespace {
std::string ReportPath(const std::string& folder, const char* file) {
    return folder.empty() ? std::string() : eng::Files::Join(folder, file);
}
}  // namespace

SdkSystem::SdkSystem(eng::Engine& engine, SdkConfig config, const std::string& dataFolder)
    : _config(std::move(config)) {
    SdkTimeSource now = [&engine] { return engine.clock().UtcNow(); };
    _analytics = std::make_unique<AnalyticsStandIn>(_config.analytics, _dispatcher,
                                                    ReportPath(dataFolder, kAnalyticsFile), now);
    _attribution = std::make_unique<AttributionStandIn>(_config.attribution, _dispatcher,
                                                        ReportPath(dataFolder, kAttributionFile), now);
    _crashReport = std::make_unique<CrashReportStandIn>(ReportPath(dataFolder, kCrashReportsFile), now);
}

SdkSystem::~SdkSystem() = default;

SdkSystem* SdkSystem::Find() {
    auto* engine = eng::Engine::Current();
    return engine ? engine->GetSystem<SdkSystem>() : nullptr;
}

}  // namespace sdk
