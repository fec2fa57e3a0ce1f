// The humanoid bone identifiers that avatars map to bone objects (the usual humanoid numbering:
// 0 .. 54, with LastBone = 55 as the end marker).
#pragma once
#include <string_view>

enum class HumanBodyBones {
    Hips = 0, LeftUpperLeg = 1, RightUpperLeg = 2, LeftLowerLeg = 3, RightLowerLeg = 4, LeftFoot = 5,
    RightFoot = 6, Spine = 7, Chest = 8, Neck = 9, Head = 10, LeftShoulder = 11, RightShoulder = 12,
    LeftUpperArm = 13, RightUpperArm = 14, LeftLowerArm = 15, RightLowerArm = 16, LeftHand = 17,
    RightHand = 18, LeftToes = 19, RightToes = 20, LeftEye = 21, RightEye = 22, Jaw = 23,
    // 24 .. 53 are the finger bones; no avatar of this game maps them.
    UpperChest = 54, LastBone = 55,
};

// The bone's name ("LeftUpperLeg"); empty for the finger bones and out-of-range values.
std::string_view HumanBoneName(HumanBodyBones bone);
// The bone of a name, or LastBone when there is none.
HumanBodyBones HumanBoneOf(std::string_view name);
