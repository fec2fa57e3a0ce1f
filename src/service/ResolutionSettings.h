// The service hub's resolution-scaling set-up: the prepared render-pipeline assets to choose from
// (each with its own shadow-map size), the dpi a fresh record renders at, and the shortest side the
// rendered image may have. Assets are content under "Settings/Rendering/" (JSON records:
// {"name", "renderScale", "msaaSampleCount", "mainLightShadowmapResolution"}); the scene names
// them by resource path and the hub loads them at start.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/render/RenderPipelineAsset.h"

namespace eng {
class Resources;
}

namespace Zelto::HyperCasual {

struct ResolutionSettings {
    // Where the assets come from when none are set directly.
    std::vector<std::string> urpAssetPaths{"Settings/Rendering/UrpLow", "Settings/Rendering/UrpMedium",
                                           "Settings/Rendering/UrpHigh", "Settings/Rendering/UrpUltra"};
    // The candidates, in array order.
    std::vector<std::shared_ptr<eng::RenderPipelineAsset>> urpAssets;
    float defaultUrpDpi = 250.0f;
    int minVmin = 480;

    // Loads `urpAssetPaths` from `res` (null: logged, none loaded) into `urpAssets` when no assets
    // were set. A path that does not load is logged with its path and left out.
    void LoadAssets(eng::Resources* res);

    // The scene's JSON form: {"urpAssets": ["Settings/Rendering/UrpLow", ...], "defaultUrpDpi": 250,
    // "minVmin": 480}; absent keys keep the values of `base` (the defaults in the first form).
    static eng::Result<ResolutionSettings> FromJson(std::string_view json);
    static eng::Result<ResolutionSettings> FromJson(std::string_view json, ResolutionSettings base);
    static std::string ToJson(const ResolutionSettings& settings);
};

}  // namespace Zelto::HyperCasual
