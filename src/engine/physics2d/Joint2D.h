// eng::Joint2D: the base of the 2D joints (spring, hinge, slider). A joint ties the Rigidbody2D on its
// own object to `connectedBody`, or to a fixed point of the world when that is empty. `anchor` is in
// the own object's local frame, `connectedAnchor` in the connected object's local frame (a world point
// without a connected body); with autoConfigureConnectedAnchor it is derived from `anchor` whenever the
// joint is (re)made. A joint whose reaction exceeds breakForce or breakTorque breaks after the step:
// OnJointBreak2D reaches its object's components, then the joint component is destroyed.
#pragma once
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

class b2Body;
class b2Joint;
class b2World;

namespace eng {

class Physics2D;
class Rigidbody2D;

class Joint2D : public Component {
public:
    Ref<Rigidbody2D> connectedBody;
    bool enableCollision = false;  // whether the two joined bodies still collide with each other
    float breakForce = std::numeric_limits<float>::infinity();
    float breakTorque = std::numeric_limits<float>::infinity();
    Vector2 anchor;
    Vector2 connectedAnchor;
    bool autoConfigureConnectedAnchor = true;

    Rigidbody2D* attachedRigidbody() const;
    // Reaction of the last step (newtons, newton-metres).
    Vector2 reactionForce() const { return _reactionForce; }
    float reactionTorque() const { return _reactionTorque; }
    bool isBroken() const { return _broken; }
    b2Joint* box2dJoint() const { return _joint; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    Joint2D() = default;
    // Creates the Box2D joint between own (B) and other (A, the world's ground body when nothing is
    // connected), with the anchors given as world points.
    virtual b2Joint* CreateJoint(b2World& world, b2Body* other, b2Body* own, Vector2 connectedWorld,
                                 Vector2 anchorWorld) = 0;
    // Pushes changed settings (motor, limits, spring) into the live joint.
    virtual void UpdateJoint() {}

private:
    friend class Physics2D;
    void DestroyJoint();

    Physics2D* _world = nullptr;
    b2Joint* _joint = nullptr;
    Rigidbody2D* _builtOwn = nullptr;
    Rigidbody2D* _builtConnected = nullptr;
    Vector2 _builtAnchor, _builtConnectedAnchor;
    bool _builtCollide = false;
    bool _broken = false;
    bool _reported = false;  // "needs a Rigidbody2D" already logged
    Vector2 _reactionForce;
    float _reactionTorque = 0.0f;
};

}  // namespace eng
