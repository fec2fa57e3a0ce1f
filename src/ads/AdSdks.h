// Zelto::AdSdks: the outside SDKs the ad side works through, handed to each of its parts once when
// it starts (Of(engine): the engine's stand-ins; tests build their own). A null member switches off
// what goes through it.
#pragma once

namespace eng {
class Engine;
}
namespace sdk {
class AttributionSdk;
class CrashReportSdk;
class HeaderBiddingSdk;
class MediationSdk;
}  // namespace sdk

namespace Zelto {

struct AdSdks {
    sdk::MediationSdk* mediation = nullptr;
    sdk::HeaderBiddingSdk* headerBidding = nullptr;
    sdk::AttributionSdk* attribution = nullptr;
    sdk::CrashReportSdk* crashReport = nullptr;

    // The stand-ins of `engine`'s SDK system; all null when it has none.
    static AdSdks Of(eng::Engine& engine);
};

}  // namespace Zelto
