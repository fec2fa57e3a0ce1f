// HumanoidAnimator: a small keyframe animator for humanoid skeletons. Its `avatar` (a JSON file
// under content/) maps humanoid bones to object paths below the animator's object:
//
//   { "bones": { "Hips": "Hips", "Spine": "Hips/Spine", "LeftUpperLeg": "Hips/LeftUpperLeg" } }
//
// Its `clip` (JSON) gives, per bone, keys of Euler angles in degrees added to the bone's rest
// rotation, optional keys of a hips offset, the clip's length and a root velocity that moves the
// animator's object (in its own frame) while it plays; clips loop:
//
//   { "length": 1.0, "rootVelocity": [0, 0, 0.8],
//     "tracks": { "LeftUpperLeg": [[0, -25, 0, 0], [0.5, 25, 0, 0], [1, -25, 0, 0]] },
//     "hipsOffset": [[0, 0, 0, 0], [0.25, 0, 0.03, 0]] }
//
// `overlayClip`, when set, replaces the tracks of the bones it animates (a wave over a walk).
// Bad files are reported with the object's path; the animator then leaves the pose as it is.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "toolkit/HumanBodyBones.h"

namespace eng {
class Resources;
}

struct HumanoidClip;

class HumanoidAnimator final : public eng::Component {
public:
    eng::ResourcePath avatar;
    eng::ResourcePath clip;
    eng::ResourcePath overlayClip;
    float speed = 1.0f;
    bool alwaysAnimate = false;    // also animate when off screen (every animator here always does)
    bool applyRootMotion = true;   // move the object by the clip's root velocity

    // Whether the avatar loaded (bone lookup works).
    bool hasAvatar();
    // The bone's object (its transform), or nullptr when the avatar does not map it.
    eng::Transform* GetBoneTransform(HumanBodyBones bone);
    // Seconds played.
    float time() const { return _time; }

    void Start() override;
    void Update() override;
    // Poses the skeleton at clip time t (seconds, looping).
    void Sample(float t);

private:
    bool LoadAvatar();
    std::shared_ptr<HumanoidClip> LoadClip(const eng::ResourcePath& path);
    // The content the avatar and clips are read from (none without an engine).
    const eng::Resources* ContentResources() const;
    void CaptureRest();

    bool _avatarTried = false, _avatarOk = false, _restCaptured = false;
    std::array<std::string, 55> _paths;
    std::array<eng::Ref<eng::Transform>, 55> _bones;
    std::array<eng::Quaternion, 55> _restRotation;
    std::array<eng::Vector3, 55> _restPosition;
    std::shared_ptr<HumanoidClip> _clip, _overlay;
    float _time = 0.0f;
};
