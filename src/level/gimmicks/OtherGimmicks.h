// Small level components: a robot eye that lights up once the level is cleared, a trigger that
// plays its object's feedback sequence when a grabbable body enters, the empty enemy marker, and
// the soft-body set-up command for a skinned sprite's bones (run by springhand-content).
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frame/ManualCoroutine.h"

namespace eng {
class SceneObject;
class Transform;
}  // namespace eng

// Hides `root` at start and shows it in the first frame in which the running level is cleared.
class LevelRobotEye final : public eng::Component {
public:
    eng::Ref<eng::Transform> root;
    std::unique_ptr<ManualCoroutine> coroutine;

    void Start() override;
    void Update() override;
    eng::Routine CoClearLevel();
};

// Plays the FeedbackPlayer on its object when a body that carries LevelDraggable enters its trigger,
// at most `triggerCount` times (a negative count: no limit). Every entry uses up one play, also one
// of a body that is not grabbable.
class TriggerFeedback final : public eng::Component {
public:
    int triggerCount = 1;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};

// Marks an enemy in a template; no behaviour.
class Enemy final : public eng::Component {
public:
    void StartLevel() {}
};

// The soft-body set-up command: every bone of the object's SpriteSkin gets a Rigidbody2D and two
// SpringJoint2Ds tying it to its neighbours in bone order (the end bones' second joint disabled),
// each with automatic distance and connected anchor and frequency 3.
class LevelSetupBone final : public eng::Component {
public:
    static constexpr float kFrequency = 3.0f;
    // Returns an error text (empty when done). Fewer than two bones: nothing is set up.
    static std::string SetupJoint(eng::SceneObject& obj);
};
