// The player rig: the "Player" child of every level and, under it, the hand — a small body with a
// spring joint that the level connects to the grabbed body and moves to the finger, drawing a line
// from itself to the held body.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace eng {
class SpringJoint2D;
class LineRenderer;
class Rigidbody2D;
class Collider2D;
}  // namespace eng

class PlayerHand final : public eng::Component {
public:
    eng::Ref<eng::SpringJoint2D> joint;
    eng::Ref<eng::LineRenderer> line;

    // Line colour and start width from the game's A/B values.
    void StartLevel();
    // The line from the hand to the held body's origin, or no line when nothing is held; the hand's
    // ring shows only while a finger holds a body, so it never reads as a target on screen.
    void ManualUpdate();
    bool holding() const;

private:
    void ShowRing(bool shown);
};

class Player final : public eng::Component {
public:
    eng::Ref<PlayerHand> hand;
    void StartLevel();
    void ManualUpdate();
};

// Contact callbacks that change nothing; kept so templates that carry it load.
class PlayerGravity final : public eng::Component {
public:
    eng::Vector2 force;
};

// One soft-body part whose springs get fixed settings (frequency 10, damping ratio 0.5).
class SoftBodyJoint2D final : public eng::Component {
public:
    std::vector<eng::Ref<eng::SpringJoint2D>> joints;
    eng::Ref<eng::Rigidbody2D> rigidbody;
    eng::Ref<eng::Collider2D> collider;
    void StartLevel();
};

// A wheel made of soft-body parts.
class PlayerWheel final : public eng::Component {
public:
    eng::Ref<eng::Rigidbody2D> rigidbody;
    void StartLevel();
};

// Makes this object's first collider pass through the listed colliders.
class LevelIgnoreCollider final : public eng::Component {
public:
    std::vector<eng::Ref<eng::Collider2D>> anotherColliders;
    void OnEnable() override;
};
