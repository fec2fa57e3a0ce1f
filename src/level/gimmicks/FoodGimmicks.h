// The food gimmicks: small components placed in level templates that run on their own through the
// engine's calls (start, every frame, 2D contacts). They recognise other objects by name: "Flypan"
// (the frying pan), "KnifeSword" (the knife-sword) and "bone_1_trigger" (a body-part trigger).
// Where one ends a level it sets the level's `clearLevel`.
#pragma once
#include <memory>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "frame/ManualCoroutine.h"

namespace eng {
class Rigidbody2D;
class SliderJoint2D;
class SceneObject;
}  // namespace eng

// A candy that shrinks by 0.1 (towards its target scale, over half a second) at each touch of a
// body that carries a spring joint (the player's hand, a soft body), and clears the level on the
// touch that finds it at 0.3 or smaller. Touches during a shrink show the effect only.
class LevelCandy final : public eng::Component {
public:
    static constexpr float kStep = 0.1f;
    static constexpr float kClearScale = 0.3f;

    eng::ResourcePath effectTemplate;
    std::unique_ptr<ManualCoroutine> coOnContact;
    float scale() const { return _scale; }

    void Update() override;
    void OnCollisionEnter2D(const eng::Collision2D& collision) override;
    eng::Routine CoOnContact();
    eng::Routine CoEffect(eng::Vector3 pos);

private:
    float _scale = 1.5f;
};

// A corn cob (child "Corn") that, from two seconds after start, hops once after half a second of
// contact with the "Flypan" and pops after the next half second: the cob goes, the pieces of the
// child "Popcorn" appear in its place, each counting for the clear zones and grabbable, all with
// one shared impulse.
class LevelItemCorn final : public eng::Component {
public:
    static constexpr float kWarmUp = 2.0f;
    static constexpr float kContact = 0.5f;
    static constexpr const char* kEffect = "Effects/YellowBloodExplosion2D";

    void Start() override;
    void Update() override;
    // One physics step of the cob touching `other`.
    void OnCornStay(const eng::SceneObject* other, float step);

    eng::Ref<eng::Rigidbody2D> corn() const { return _corn; }
    int collisionCount() const { return static_cast<int>(_collisionCount); }

private:
    eng::Ref<eng::Rigidbody2D> _corn;
    eng::Ref<eng::SceneObject> _popcorn;
    float _time = 0.0f;
    float _collisionTime = 0.0f;
    float _collisionCount = 0.0f;
};

// A watermelon that the "KnifeSword" cuts once its first second is over: it is swapped for `next`
// (its cut version) at the same place and turn, with the "Effects/BloodExplosion" effect.
class LevelItemWatermelon final : public eng::Component {
public:
    static constexpr const char* kEffect = "Effects/BloodExplosion";

    eng::Ref<eng::SceneObject> next;
    std::unique_ptr<ManualCoroutine> coroutine;

    void Start() override;
    void Update() override;
    void OnCut(const eng::SceneObject* other);
    eng::Routine CoStart();
    eng::Routine CoCollisionEnter();
};

// A body that throws sparks ("Effects/SparkExplosion2D") where the "KnifeSword" hits it.
class LevelItemWatermelonHuman final : public eng::Component {
public:
    static constexpr const char* kEffect = "Effects/SparkExplosion2D";
    void OnCollisionEnter2D(const eng::Collision2D& collision) override;
};

// A jaw on a slider joint: the motor runs at -10 for 0.25 s, +10 for 0.25 s, then rests for 1 s,
// for ever. With `motor` off the joint's motor is never touched.
class LevelKurumiAgo final : public eng::Component {
public:
    static constexpr float kSpeed = 10.0f;

    eng::Ref<eng::SliderJoint2D> slider;
    bool motor = true;
    std::unique_ptr<ManualCoroutine> coroutine;

    void Start() override;
    void Update() override;
    eng::Routine CoStart();

private:
    void SetMotor(float speed, float force);
};

// A mustard item: the first time each "bone_1_trigger" object enters its trigger, a copy of
// `template` is added under it at the local `position` and `rotation`.
class LevelMusterd final : public eng::Component {
public:
    eng::ResourcePath itemTemplate;
    eng::Vector3 position;
    eng::Quaternion rotation = eng::Quaternion::identity();
    std::vector<eng::Ref<eng::SceneObject>> triggers;

    void OnTriggerEnter2D(eng::Collider2D& other) override;
};
