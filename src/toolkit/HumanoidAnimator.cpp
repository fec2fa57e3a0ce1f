/*
 * Loads an avatar and up to two clips from JSON and poses the mapped bones from them each frame.
 * Start reads the files and records the rest pose; Update advances the clock, calls Sample and
 * then moves the object by the base clip's root motion. Sample builds each pose from the recorded
 * rest pose, never from the previous frame, so nothing accumulates. Avatar loading and rest
 * capture each run once, guarded by flags, which lets the public methods be called before Start.
 */
#include "toolkit/HumanoidAnimator.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/content/ContentPath.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Result.h"
#include "engine/core/SceneObject.h"

using eng::Quaternion;
using eng::Vector3;

namespace {

// The index in this table is the enum value, so the order must follow HumanBodyBones from 0 to 23.
// UpperChest (54) lies outside that run and is handled separately in both lookups.
constexpr const char* kNames[] = {
    "Hips", "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot", "RightFoot", "Spine",
    "Chest", "Neck", "Head", "LeftShoulder", "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm",
    "RightLowerArm", "LeftHand", "RightHand", "LeftToes", "RightToes", "LeftEye", "RightEye", "Jaw"};
constexpr int kNamed = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));

}  // namespace

std::string_view HumanBoneName(HumanBodyBones bone) {
    int i = static_cast<int>(bone);
    if (i >= 0 && i < kNamed) return kNames[i];
    if (bone == HumanBodyBones::UpperChest) return "UpperChest";
    return {};
}

// Callers must test for LastBone before using the result as an index: its value, 55, is one past
// the end of the per-bone arrays.
HumanBodyBones HumanBoneOf(std::string_view name) {
    for (int i = 0; i < kNamed; ++i)
        if (name == kNames[i]) return static_cast<HumanBodyBones>(i);
    if (name == "UpperChest") return HumanBodyBones::UpperChest;
    return HumanBodyBones::LastBone;
}

// Defined here because the header only needs the name: a shared_ptr can hold a type that is
// incomplete there.
struct HumanoidClip {
    struct Key {
        float t;
        Vector3 v;
    };
    float length = 1.0f;
    Vector3 rootVelocity;
    float rootTurn = 0.0f;  // degrees per second about the object's up axis
    std::map<int, std::vector<Key>> tracks;  // by bone
    std::vector<Key> hipsOffset;

    // Needs keys sorted by time, as ReadKeys leaves them. Times outside the keys hold the nearest
    // end key, and no keys give zero. Between the keys (0, -25) and (0.5, 25), t = 0.125 gives f =
    // 0.25 and the value -12.5. Euler angles are blended as plain numbers, so going from 0 to 350
    // turns the long way round. Two keys at one time make a jump.
    static Vector3 At(const std::vector<Key>& keys, float t) {
        if (keys.empty()) return {};
        if (t <= keys.front().t) return keys.front().v;
        for (size_t i = 1; i < keys.size(); ++i)
            if (t <= keys[i].t) {
                float span = keys[i].t - keys[i - 1].t;
                float f = span > 0 ? (t - keys[i - 1].t) / span : 1.0f;
                return Vector3::LerpUnclamped(keys[i - 1].v, keys[i].v, f);
            }
        return keys.back().v;
    }
};

namespace {

// The JSON of a content file, or why not. Without a Resources system the source tree's content/
// folder is read.
eng::Result<nlohmann::json> ReadContentJson(const eng::Resources* res, const std::string& path) {
    // The path is checked before any file name is built from it.
    eng::Status bad = eng::ContentPath::Check(path);
    if (!bad) return bad;
    std::string file = res ? res->FileOf(path + ".json") : std::string(SH_SOURCE_CONTENT_DIR) + "/" + path + ".json";
    std::ifstream in(file);
    if (!in) return eng::Result<nlohmann::json>::Fail("cannot read \"" + path + "\" (" + file + ")");
    std::stringstream ss;
    ss << in.rdbuf();
    nlohmann::json out = nlohmann::json::parse(ss.str(), nullptr, false);
    if (out.is_discarded()) return eng::Result<nlohmann::json>::Fail("\"" + path + "\" is not valid JSON");
    return out;
}

// Appends to out and may leave part of a list there on failure, so callers must drop the result.
// An empty array is valid and gives no keys.
bool ReadKeys(const nlohmann::json& j, std::vector<HumanoidClip::Key>& out) {
    if (!j.is_array()) return false;
    for (auto& k : j) {
        if (!k.is_array() || k.size() != 4) return false;
        for (auto& n : k)
            if (!n.is_number()) return false;
        out.push_back({k[0].get<float>(), {k[1].get<float>(), k[2].get<float>(), k[3].get<float>()}});
    }
    // The stable sort keeps keys of equal time in file order, which decides the direction of a
    // jump.
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.t < b.t; });
    return true;
}

}  // namespace

bool HumanoidAnimator::LoadAvatar() {
    // The avatar is read once, and a failure is remembered too, so a bad file is logged once
    // rather than every frame. Changing the avatar path after that has no effect.
    if (_avatarTried) return _avatarOk;
    _avatarTried = true;
    if (avatar.empty()) return false;
    eng::Result<nlohmann::json> read = ReadContentJson(ContentResources(), avatar.path);
    std::string error = read.ok() ? std::string() : read.error();
    nlohmann::json j = read.ok() ? std::move(read).value() : nlohmann::json();
    if (read.ok() && j.contains("bones") && j["bones"].is_object()) {
        for (auto& [name, path] : j["bones"].items()) {
            HumanBodyBones b = HumanBoneOf(name);
            if (b == HumanBodyBones::LastBone) {
                error = "unknown bone \"" + name + "\"";
                break;
            }
            if (!path.is_string()) {
                error = "the path of bone \"" + name + "\" must be text, got " + path.dump();
                break;
            }
            // Paths stored before a later entry fails stay in the array, but GetBoneTransform
            // ignores them because _avatarOk remains false.
            _paths[static_cast<size_t>(b)] = path.get<std::string>();
        }
    } else if (error.empty()) {
        error = "\"" + avatar.path + "\" has no \"bones\" object";
    }
    if (!error.empty()) {
        eng::Log::Error("HumanoidAnimator on \"" + sceneObject()->Path() + "\": avatar: " + error);
        return false;
    }
    _avatarOk = true;
    return true;
}

bool HumanoidAnimator::hasAvatar() { return LoadAvatar(); }

const eng::Resources* HumanoidAnimator::ContentResources() const {
    return hasEngine() ? engine().GetSystem<eng::Resources>() : nullptr;
}

eng::Transform* HumanoidAnimator::GetBoneTransform(HumanBodyBones bone) {
    int i = static_cast<int>(bone);
    if (i < 0 || i >= 55 || !LoadAvatar() || _paths[i].empty()) return nullptr;
    // The bone is searched for by path only while no reference is held. A search that finds
    // nothing is repeated at the next call.
    if (!_bones[i]) _bones[i] = eng::Ref<eng::Transform>(transform()->Find(_paths[i]));
    return _bones[i].get();
}

// An empty path gives null without a message. Any error is logged and drops the whole clip, so a
// clip is never played in part; when several errors occur, the last one found is reported.
std::shared_ptr<HumanoidClip> HumanoidAnimator::LoadClip(const eng::ResourcePath& path) {
    if (path.empty()) return nullptr;
    eng::Result<nlohmann::json> read = ReadContentJson(ContentResources(), path.path);
    std::string error = read.ok() ? std::string() : read.error();
    auto c = std::make_shared<HumanoidClip>();
    if (read.ok()) {
        nlohmann::json& j = read.value();
        if (j.contains("length") && j["length"].is_number()) c->length = j["length"].get<float>();
        // Sample wraps time with fmod by this length, which gives NaN for a length of 0. The
        // negated comparison also catches NaN.
        if (!(c->length > 0.0f) || !std::isfinite(c->length)) error = "length must be a number above 0";
        if (j.contains("rootVelocity")) {
            auto& v = j["rootVelocity"];
            if (v.is_array() && v.size() == 3 && v[0].is_number() && v[1].is_number() && v[2].is_number())
                c->rootVelocity = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
            else error = "rootVelocity must be [x, y, z]";
        }
        if (j.contains("rootTurn")) {
            if (j["rootTurn"].is_number()) c->rootTurn = j["rootTurn"].get<float>();
            else error = "rootTurn must be a number";
        }
        if (j.contains("tracks") && j["tracks"].is_object())
            for (auto& [name, keys] : j["tracks"].items()) {
                HumanBodyBones b = HumanBoneOf(name);
                if (b == HumanBodyBones::LastBone) error = "unknown bone \"" + name + "\"";
                else if (!ReadKeys(keys, c->tracks[static_cast<int>(b)]))
                    error = "track \"" + name + "\" must be a list of [time, x, y, z]";
            }
        if (j.contains("hipsOffset") && !ReadKeys(j["hipsOffset"], c->hipsOffset))
            error = "hipsOffset must be a list of [time, x, y, z]";
    }
    if (!error.empty()) {
        eng::Log::Error("HumanoidAnimator on \"" + sceneObject()->Path() + "\": clip \"" + path.path + "\": " + error);
        return nullptr;
    }
    return c;
}

// Must run before the first pose is written, or an animated pose would be taken for the rest pose.
// It runs once, so the bone objects have to exist by then.
void HumanoidAnimator::CaptureRest() {
    if (_restCaptured) return;
    _restCaptured = true;
    for (int i = 0; i < 55; ++i)
        if (eng::Transform* t = GetBoneTransform(static_cast<HumanBodyBones>(i))) {
            _restRotation[i] = t->localRotation();
            _restPosition[i] = t->localPosition();
        }
}

void HumanoidAnimator::Start() {
    LoadAvatar();
    _clip = LoadClip(clip);
    _overlay = LoadClip(overlayClip);
    CaptureRest();
}

void HumanoidAnimator::Update() {
    if (!_clip && !_overlay) return;
    float dt = engine().time.deltaTime() * speed;
    // Adding an infinite or NaN step would spoil _time for every later frame.
    if (!std::isfinite(dt)) return;
    _time += dt;
    Sample(_time);
    // Root motion comes from the base clip only, and it uses the scaled step, so speed changes
    // travel and animation together. The velocity is turned into the object's own frame: 0.8 along
    // z for 0.5 seconds moves it 0.4 along its own z axis. The move comes before the turn, so it
    // uses the heading from the start of the frame.
    if (applyRootMotion && _clip) {
        if (_clip->rootVelocity != Vector3{})
            transform()->SetPosition(transform()->position() + transform()->rotation() * (_clip->rootVelocity * dt));
        if (_clip->rootTurn != 0.0f)
            transform()->SetRotation(transform()->rotation() * Quaternion::AngleAxis(_clip->rootTurn * dt, Vector3::up()));
    }
}

void HumanoidAnimator::Sample(float t) {
    if (!LoadAvatar()) return;
    CaptureRest();
    for (int i = 0; i < 55; ++i) {
        eng::Transform* bone = GetBoneTransform(static_cast<HumanBodyBones>(i));
        if (!bone) continue;
        const HumanoidClip* source = nullptr;
        // The overlay wins as soon as it has a track for the bone, even one without keys, which
        // then holds the bone at rest. Bones with a track in neither clip are left alone.
        if (_overlay && _overlay->tracks.count(i)) source = _overlay.get();
        else if (_clip && _clip->tracks.count(i)) source = _clip.get();
        if (!source) continue;
        // Each clip wraps by its own length: at t = 3.5 a clip of length 1 is at 0.5 while an
        // overlay of length 2 is at 1.5.
        float local = std::fmod(t, source->length);
        // fmod keeps the sign of t, so backward play needs this shift: -0.25 with length 1 becomes
        // 0.75.
        if (local < 0) local += source->length;
        bone->SetLocalRotation(_restRotation[i] * Quaternion::Euler(HumanoidClip::At(source->tracks.at(i), local)));
    }
    // The offset is taken from the base clip alone, even when the overlay turns the hips. Index 0
    // of the rest positions is Hips.
    if (_clip && !_clip->hipsOffset.empty())
        if (eng::Transform* hips = GetBoneTransform(HumanBodyBones::Hips)) {
            float local = std::fmod(t, _clip->length);
            if (local < 0) local += _clip->length;
            hips->SetLocalPosition(_restPosition[0] + HumanoidClip::At(_clip->hipsOffset, local));
        }
}

// Speed and applyRootMotion are read at every Update and can change during play; the clip paths
// are read only in Start.
ENG_COMPONENT(HumanoidAnimator, "HumanoidAnimator") {
    r.Field("avatar", &HumanoidAnimator::avatar)
        .Field("clip", &HumanoidAnimator::clip)
        .Field("overlayClip", &HumanoidAnimator::overlayClip)
        .Field("speed", &HumanoidAnimator::speed)
        .Field("alwaysAnimate", &HumanoidAnimator::alwaysAnimate)
        .Field("applyRootMotion", &HumanoidAnimator::applyRootMotion);
}
