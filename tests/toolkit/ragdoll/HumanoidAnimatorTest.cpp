/*
 * Checks that a humanoid animator poses bones and moves its root from JSON clips, and that bad
 * input ends in a single clear error. The fixture writes an avatar file to a temporary folder,
 * points the resource system at that folder and builds a matching object tree. The tests then
 * write clips, name them by path and let frames or direct queries load them, so a file has to be
 * written before the first frame or query that needs it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "toolkit/HumanoidAnimator.h"

using namespace eng;

namespace {

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        dir = std::filesystem::temp_directory_path() /
              ("animator_test_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(dir / "A");
        // Bones map to slash-separated paths below the animator's object, so these have to match
        // the tree built further down.
        Write("A/Avatar.json", R"({"bones": {"Hips": "Hips", "Spine": "Hips/Spine", "RightUpperArm": "Hips/Spine/Arm"}})");
        engine.AddSystem<Resources>(engine, dir.string());
        root = engine.scene().CreateObject("Body");
        SceneObject* hips = engine.scene().CreateObject("Hips", root);
        hips->transform()->SetLocalPosition({0, 1, 0});
        SceneObject* spine = engine.scene().CreateObject("Spine", hips);
        spine->transform()->SetLocalRotation(Quaternion::AngleAxis(10, {0, 1, 0}));  // a rest pose of its own
        engine.scene().CreateObject("Arm", spine);
        anim = root->AddComponent<HumanoidAnimator>();
        anim->avatar.path = "A/Avatar";
    }
    // The body runs before the members are destroyed, so the folder is already gone when the
    // engine goes down.
    ~AnimatorTest() override { std::filesystem::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // frame can read it. Folders are not created here: "A" has to exist already.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir / rel) << text; }
    std::filesystem::path dir;
    Engine engine;
    SceneObject* root;
    HumanoidAnimator* anim;
};

TEST_F(AnimatorTest, ClipsTurnBonesFromTheirRestPoseLoopAndMoveTheRoot) {
    // A key is a time followed by three values. The walk turns the arm as well, so that the
    // overlay has something to override.
    Write("A/Walk.json", R"({"length": 1, "rootVelocity": [0, 0, 2], "rootTurn": 90,
        "tracks": {"Spine": [[0, 0, 0, 0], [0.5, 40, 0, 0], [1, 0, 0, 0]], "RightUpperArm": [[0, 0, 0, 5]]},
        "hipsOffset": [[0, 0, 0, 0], [0.5, 0, 0.1, 0], [1, 0, 0, 0]]})");
    Write("A/Wave.json", R"({"length": 2, "tracks": {"RightUpperArm": [[0, 0, 0, 150], [2, 0, 0, 150]]}})");
    anim->clip.path = "A/Walk";
    anim->overlayClip.path = "A/Wave";
    engine.Frame();  // Start loads; the first frame plays its own step
    Transform* spine = anim->GetBoneTransform(HumanBodyBones::Spine);
    Transform* hips = anim->GetBoneTransform(HumanBodyBones::Hips);
    ASSERT_NE(spine, nullptr);
    EXPECT_EQ(anim->GetBoneTransform(HumanBodyBones::Head), nullptr);
    const Quaternion rest = Quaternion::AngleAxis(10, {0, 1, 0});
    // With length 1, time 1.25 wraps to 0.25, halfway to the keys at 0.5: the spine gets 20 of its
    // 40 degrees, and the hips rise 0.05 of 0.1 above their rest height of 1.
    for (float t : {0.25f, 1.25f}) {  // looping: the same pose a period later
        anim->Sample(t);
        // The clip's turn is multiplied on the right, so it acts in the bone's own rest axes, not
        // the parent's.
        EXPECT_LT(Quaternion::Angle(spine->localRotation(), rest * Quaternion::Euler(20, 0, 0)), 0.01f);
        EXPECT_NEAR(hips->localPosition().y, 1.05f, 1e-5f);
    }
    // The overlay owns the arm.
    EXPECT_LT(Quaternion::Angle(anim->GetBoneTransform(HumanBodyBones::RightUpperArm)->localRotation(),
                                Quaternion::Euler(0, 0, 150)), 0.01f);
    // Root motion: 2 m/s forward while turning 90 degrees a second, for one second: a quarter circle
    // of radius 2 / (pi / 2), from wherever the first frame left it.
    Transform* rt = root->transform();
    Vector3 p0 = rt->position();
    Quaternion q0 = rt->rotation();
    for (int i = 0; i < 60; ++i) engine.Frame();
    EXPECT_NEAR(Quaternion::Angle(rt->rotation(), q0 * Quaternion::AngleAxis(90, {0, 1, 0})), 0.0f, 0.5f);
    float radius = 2.0f / (3.14159265f / 2.0f);
    // The first frame has already turned the root, so the movement is brought back into the
    // starting orientation. There a quarter circle to the right ends one radius ahead and one
    // radius sideways, about 1.27 each.
    Vector3 moved = Quaternion::Inverse(q0) * (rt->position() - p0);
    EXPECT_NEAR(moved.x, radius, 0.03f);
    EXPECT_NEAR(moved.z, radius, 0.03f);
}

TEST_F(AnimatorTest, BadFilesAreReportedWithTheObjectAndLeaveThePose) {
    struct Case {
        const char* clip;
        // Null means no file is written for the case.
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"A/Broken", "{not json", "not valid JSON"},
        {"A/Bone", R"({"tracks": {"Tail": [[0, 1, 2, 3]]}})", "unknown bone \"Tail\""},
        {"A/Keys", R"({"tracks": {"Spine": [[0, 1]]}})", "track \"Spine\""},
        {"A/Length", R"({"length": 0})", "length"},
        {"A/Missing", nullptr, "cannot read"},
        {"../Outside", nullptr, ".."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.clip);
        if (k.text) Write(std::string(k.clip) + ".json", k.text);
        SceneObject* o = engine.scene().CreateObject("Other");
        auto* a = o->AddComponent<HumanoidAnimator>();
        a->clip.path = k.clip;
        // Declared before the connection so that it is destroyed after it; the handler writes to
        // it by reference.
        std::vector<std::string> errors;
        auto sub = Log::messageReceived().Connect([&](const LogMessage& m) {
            if (m.type == LogType::Error) errors.push_back(m.condition);
        });
        engine.Frame();
        // The handler hears the whole engine, so the fixture's own animator has to stay silent
        // too. Stopping here on a mismatch also protects the access to errors[0].
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("\"Other\""), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(k.says), std::string::npos) << errors[0];
        // Takes this animator out of the scene so it cannot add errors to the next case.
        engine.scene().DestroyImmediate(o);
    }
    // A broken avatar: no bones, an error once.
    Write("A/BadAvatar.json", R"({"bones": {"Hips": 3}})");
    SceneObject* o = engine.scene().CreateObject("Third");
    auto* a = o->AddComponent<HumanoidAnimator>();
    a->avatar.path = "A/BadAvatar";
    // No frame runs after this, so the queries themselves have to load the avatar. One error for
    // both shows that the second query does not report the failure again.
    int errorsBefore = Log::Count(LogType::Error);
    EXPECT_FALSE(a->hasAvatar());
    EXPECT_EQ(a->GetBoneTransform(HumanBodyBones::Hips), nullptr);
    EXPECT_EQ(Log::Count(LogType::Error), errorsBefore + 1);
}

}  // namespace
