/*
 * Turns JSON into resolution settings, and their list of paths into loaded pipeline assets.
 * FromJson fills a copy of the base values and returns it only when it passes the checks, so a
 * caller never sees a half-read record. LoadAssets then fetches the paths through the resource
 * system, with ReadAsset as the parser it registers for them. New paths from JSON empty the asset
 * list, so LoadAssets has to run after FromJson.
 */
#include "service/ResolutionSettings.h"

#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/content/Resources.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"

namespace Zelto::HyperCasual {

namespace {

using Json = nlohmann::json;

// Builds one asset from its file, or logs the reason and returns null. Only the shadow-map size is
// required; without a "name" key the asset is called by its resource path.
std::shared_ptr<eng::RenderPipelineAsset> ReadAsset(const eng::ResourceFile& f) {
    std::ifstream in(f.file);
    std::stringstream text;
    text << in.rdbuf();
    auto fail = [&](const std::string& why) -> std::shared_ptr<eng::RenderPipelineAsset> {
        eng::Log::Error("[ResolutionSettings] render-pipeline asset " + f.file + ": " + why);
        return nullptr;
    };
    if (eng::JsonTooDeep(text.str())) return fail(eng::JsonTooDeepMessage());
    // With exceptions turned off, bad text gives a discarded value. A file that could not be
    // opened leaves the text empty and ends in the same check.
    Json j = Json::parse(text.str(), nullptr, false);
    if (!in || j.is_discarded() || !j.is_object()) return fail("not a JSON object");
    auto asset = std::make_shared<eng::RenderPipelineAsset>();
    asset->name = f.path;
    try {
        if (j.contains("name")) asset->name = j.at("name").get<std::string>();
        if (j.contains("renderScale")) asset->renderScale = j.at("renderScale").get<float>();
        if (j.contains("msaaSampleCount")) asset->msaaSampleCount = j.at("msaaSampleCount").get<int>();
        if (!j.contains("mainLightShadowmapResolution")) return fail("no \"mainLightShadowmapResolution\"");
        asset->mainLightShadowmapResolution = j.at("mainLightShadowmapResolution").get<int>();
    } catch (const Json::exception& e) {
        return fail(e.what());
    }
    if (asset->mainLightShadowmapResolution <= 0) return fail("\"mainLightShadowmapResolution\" must be above 0");
    return asset;
}

void RegisterLoader(eng::Resources& res) {
    // A loader that is already registered stays, so LoadAssets can be called for several settings
    // objects.
    if (!res.HasLoader<eng::RenderPipelineAsset>())
        res.RegisterLoader<eng::RenderPipelineAsset>({".json"}, ReadAsset);
}

}  // namespace

void ResolutionSettings::LoadAssets(eng::Resources* res) {
    // A filled list is kept as it is, whether it was set directly or by an earlier call.
    if (!urpAssets.empty()) return;
    if (!res) {
        if (!urpAssetPaths.empty()) eng::Log::Error("[ResolutionSettings] no Resources system to load the render-pipeline assets");
        return;
    }
    RegisterLoader(*res);
    for (const std::string& path : urpAssetPaths) {
        // A failed path leaves no gap: if the first of four fails, the second path's asset sits at
        // index 0. Only a path that does not exist is logged here, because ReadAsset has already
        // logged a file it refused.
        if (auto asset = res->Load<eng::RenderPipelineAsset>(path)) urpAssets.push_back(std::move(asset));
        else if (!res->Exists<eng::RenderPipelineAsset>(path))
            eng::Log::Error("[ResolutionSettings] render-pipeline asset \"" + path + "\" not found under " + res->root());
    }
}

eng::Result<ResolutionSettings> ResolutionSettings::FromJson(std::string_view json) {
    return FromJson(json, ResolutionSettings{});
}

eng::Result<ResolutionSettings> ResolutionSettings::FromJson(std::string_view json, ResolutionSettings base) {
    Json j = Json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return eng::Status::Fail("resolutionSettings must be a JSON object");
    ResolutionSettings next = std::move(base);
    try {
        if (j.contains("urpAssets")) {
            next.urpAssetPaths = j.at("urpAssets").get<std::vector<std::string>>();
            // Assets of the former paths must go, or LoadAssets would return at its first check
            // and keep them.
            next.urpAssets.clear();
        }
        if (j.contains("defaultUrpDpi")) {
            // Checked as a double first: a float would turn 1e39 into infinity.
            double dpi = j.at("defaultUrpDpi").get<double>();
            if (!(dpi > 0 && dpi <= std::numeric_limits<float>::max()))
                return eng::Status::Fail("resolutionSettings.defaultUrpDpi must be above 0 and finite");
            next.defaultUrpDpi = static_cast<float>(dpi);
        }
        if (j.contains("minVmin")) {
            // A whole number that fits an int; 1e63 or 2.5 is refused rather than converted.
            const Json& v = j.at("minVmin");
            // The library stores whole numbers in signed or unsigned form, so each form has its
            // own range test. Reading 9223372036854775808 as int64_t first would wrap it to a
            // negative number. 480.0 is refused too, as it is stored as a floating-point number.
            if (!v.is_number_integer() || (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(INT32_MAX)) ||
                (!v.is_number_unsigned() && (v.get<int64_t>() < 0 || v.get<int64_t>() > INT32_MAX)))
                return eng::Status::Fail("resolutionSettings.minVmin must be a whole number from 0 to 2147483647");
            next.minVmin = static_cast<int>(v.get<int64_t>());
        }
    } catch (const Json::exception& e) {
        return eng::Status::Fail(std::string("resolutionSettings: ") + e.what());
    }
    // These checks also cover values taken from `base`, and a dpi such as 1e-60, which is above 0
    // as a double but becomes 0 as a float. The negated comparison catches NaN as well.
    if (!(next.defaultUrpDpi > 0)) return eng::Status::Fail("resolutionSettings.defaultUrpDpi must be above 0");
    if (next.minVmin < 0) return eng::Status::Fail("resolutionSettings.minVmin must not be negative");
    return next;
}

std::string ResolutionSettings::ToJson(const ResolutionSettings& settings) {
    Json j;
    // Only the paths are written; assets set directly in urpAssets do not appear in the text.
    j["urpAssets"] = settings.urpAssetPaths;
    j["defaultUrpDpi"] = settings.defaultUrpDpi;
    j["minVmin"] = settings.minVmin;
    return j.dump();
}

}  // namespace Zelto::HyperCasual
