// Physics3D: configurable joints on Bullet's six-degree-of-freedom spring constraint — making them
// once both bodies are in the world, and applying limits, the rotation drive and projection.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Physics3DImpl.h"

namespace eng {

namespace {

// Turns each registered joint into a Bullet constraint and keeps its settings current. SyncJoints
// reads the body records that SyncBodies fills, so bodies must be synced first; it makes a
// constraint once both ends are in the world, drops it when an end leaves or is replaced, and
// refreshes limits and drive on every call. The frames are fixed when the constraint is made, and
// ProjectJoints later uses the anchors stored with them to pull drifted bodies back.
bool Finite(float v) { return std::isfinite(v); }

// The joint frame in the own body's frame: x along `axis`, y towards `secondary`. False when the
// axes are zero, parallel or not finite.
bool JointAxes(Vector3 axis, Vector3 secondary, Quaternion& out) {
    if (!Finite(axis.x) || !Finite(axis.y) || !Finite(axis.z) || !Finite(secondary.x) || !Finite(secondary.y) ||
        !Finite(secondary.z))
        return false;
    Vector3 x = axis;
    if (x.Magnitude() < 1e-6f) return false;
    x = x.Normalized();
    // The cross product drops the part of `secondary` that lies along x, so the two axes need not
    // be perpendicular. With x (1,0,0) and secondary (1,1,0), z becomes (0,0,1) and y below
    // (0,1,0).
    Vector3 z = Vector3::Cross(x, secondary);
    if (z.Magnitude() < 1e-6f) return false;
    z = z.Normalized();
    Vector3 y = Vector3::Cross(z, x);
    out = Quaternion::LookRotation(z, y);
    return true;
}

// Indices 0 to 2 are the linear axes and 3 to 5 the angular ones. Limits are sorted because Bullet
// takes lower above upper as free: 30 and -20 give the range -20 to 30, not an unlimited axis.
void ApplyMotion(btGeneric6DofSpring2Constraint& c, int index, ConfigurableJointMotion m, float lo, float hi) {
    if (m == ConfigurableJointMotion::Locked) c.setLimit(index, 0, 0);
    else if (m == ConfigurableJointMotion::Free) c.setLimit(index, 1, -1);  // lower above upper: free
    else c.setLimit(index, std::min(lo, hi), std::max(lo, hi));
}

float LimitValue(float v, float fallback) { return Finite(v) ? v : fallback; }

}  // namespace

void Physics3D::SyncJoints(float dt) {
    (void)dt;
    Impl& impl = *_impl;
    for (ConfigurableJoint* j : _joints) {
        Rigidbody* own = j->body();
        Rigidbody* other = j->connectedBody.get();
        SceneObject* obj = j->sceneObject();
        // Logs once per joint; the flag is cleared when the joint is ready again, so a later
        // mistake is logged anew.
        auto report = [&](const std::string& why) {
            if (!j->_reported) Log::Error("ConfigurableJoint on \"" + obj->Path() + "\": " + why + "; the joint is left out");
            j->_reported = true;
        };
        Body3D* ra = own ? own->_body : nullptr;
        Body3D* rb = other ? other->_body : nullptr;
        // A body that is not in the world yet is no error: the joint waits silently and is tried
        // again on the next call. No connected body at all means a joint to the world.
        bool ready = ra && ra->inWorld && (!other || (rb && rb->inWorld));
        if (other == own && own) {
            report("it is connected to its own body");
            ready = false;
        }
        Quaternion axes;
        if (ready && !JointAxes(j->axis, j->secondaryAxis, axes)) {
            report("axis and secondaryAxis must be finite, non-zero and not parallel");
            ready = false;
        }
        Vector3 anchor = j->anchor;
        if (ready && !(Finite(anchor.x) && Finite(anchor.y) && Finite(anchor.z))) {
            report("anchor is not finite");
            ready = false;
        }
        btRigidBody* a = ready ? ra->body.get() : nullptr;
        btRigidBody* b = ready ? (rb ? rb->body.get() : &btTypedConstraint::getFixedBody()) : nullptr;
        // The constraint refers to both bodies directly, so it has to leave the world and be
        // destroyed as soon as either one changes.
        if (j->_joint && (!ready || j->_joint->a != a || j->_joint->b != b)) {
            impl.world.removeConstraint(j->_joint->constraint.get());
            std::erase_if(impl.joints, [p = j->_joint](const std::unique_ptr<Joint3D>& r) { return r.get() == p; });
            j->_joint = nullptr;
        }
        if (!ready) continue;
        j->_reported = false;

        if (!j->_joint) {
            auto rec = std::make_unique<Joint3D>();
            rec->a = a;
            rec->b = b;
            rec->axes = axes;
            // Bullet bodies carry no scale, so the anchor is scaled here: (0,1,0) on an object of
            // scale 2 becomes (0,2,0).
            Vector3 scaled = Vector3::Scale(anchor, own->transform()->lossyScale());
            btTransform frameA(ToBt(axes), ToBt(scaled));
            // Expresses the same joint frame in b, so offsets and angles are zero at the pose the
            // bodies have now. With a at x = 2, b at x = 5, no rotation and a zero anchor, the
            // origin in b is x = -3.
            btTransform frameB = b->getWorldTransform().inverse() * a->getWorldTransform() * frameA;
            rec->anchorInA = scaled;
            rec->anchorInB = FromBt(frameB.getOrigin());
            rec->constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*a, *b, frameA, frameB, RO_XYZ);
            impl.world.addConstraint(rec->constraint.get(), !j->enableCollision);
            j->_joint = rec.get();
            impl.joints.push_back(std::move(rec));
        }

        btGeneric6DofSpring2Constraint& c = *j->_joint->constraint;
        float lin = std::max(0.0f, LimitValue(j->linearLimit, 0.0f));
        ApplyMotion(c, 0, j->xMotion, -lin, lin);
        ApplyMotion(c, 1, j->yMotion, -lin, lin);
        ApplyMotion(c, 2, j->zMotion, -lin, lin);
        const float d2r = Mathf::Deg2Rad;
        // Bullet's x-y-z angles hold only up to 90 degrees about y.
        float yl = std::clamp(std::fabs(LimitValue(j->angularYLimit, 0.0f)), 0.0f, 89.0f) * d2r;
        float zl = std::clamp(std::fabs(LimitValue(j->angularZLimit, 0.0f)), 0.0f, 180.0f) * d2r;
        ApplyMotion(c, 3, j->angularXMotion, std::clamp(LimitValue(j->lowAngularXLimit, 0.0f), -180.0f, 180.0f) * d2r,
                    std::clamp(LimitValue(j->highAngularXLimit, 0.0f), -180.0f, 180.0f) * d2r);
        ApplyMotion(c, 4, j->angularYMotion, -yl, yl);
        ApplyMotion(c, 5, j->angularZMotion, -zl, zl);

        // Rotation drive: springs on the three angles towards the target's x-y-z angles.
        const JointDrive& drive = j->slerpDrive;
        // A spring or damper that is not finite counts as 0, but an infinite maximum force is kept
        // and means no cap.
        float k = Finite(drive.positionSpring) ? std::max(0.0f, drive.positionSpring) : 0.0f;
        float damper = Finite(drive.positionDamper) ? std::max(0.0f, drive.positionDamper) : 0.0f;
        float maxForce = std::isnan(drive.maximumForce) ? 0.0f : std::max(0.0f, drive.maximumForce);
        bool on = (k > 0.0f || damper > 0.0f) && maxForce > 0.0f;
        btVector3 target(0, 0, 0);
        if (on) {
            Quaternion t = j->targetRotation;
            if (!(Finite(t.x) && Finite(t.y) && Finite(t.z) && Finite(t.w)) || Quaternion::Dot(t, t) < 1e-12f)
                t = Quaternion::identity();
            // The angles are taken in the same x-y-z order as the constraint's RO_XYZ, so each one
            // matches its own spring.
            btGeneric6DofSpring2Constraint::matrixToEulerXYZ(btMatrix3x3(ToBt(t.Normalized())), target);
            // Refreshes the current angles from the body poses; getAngle below would otherwise
            // return those of an earlier calculation.
            c.calculateTransforms();
        }
        for (int i = 0; i < 3; ++i) {
            int index = 3 + i;
            c.enableSpring(index, on);
            if (!on) continue;
            c.setStiffness(index, k);
            c.setDamping(index, damper);
            // The force limit caps how far the spring is stretched: it never pulls harder than it.
            float goal = target[i];
            if (k > 0.0f && maxForce < 3.0e38f) {
                float now = c.getAngle(i);
                float reach = maxForce / k;
                // With k = 100 and maxForce = 50 the reach is 0.5 rad: from 0.2 towards 1.5 the
                // goal becomes 0.7, and the spring pulls with 50. The damper is not part of this
                // cap.
                goal = now + std::clamp(goal - now, -reach, reach);
            }
            c.setEquilibriumPoint(index, goal);
        }
        // Keeps the own body from sleeping, so changed limits or drive targets take effect.
        a->activate();
    }
}

// Moves only the own body's position, leaving its rotation, its velocity and the connected body
// alone. Joints are handled in list order, so in a chain a later joint sees the shifts made by
// earlier ones.
void Physics3D::ProjectJoints() {
    for (ConfigurableJoint* j : _joints) {
        if (!j->_joint || j->projectionMode != JointProjectionMode::PositionAndRotation) continue;
        btRigidBody* a = j->_joint->a;
        btRigidBody* b = j->_joint->b;
        if (a->isStaticOrKinematicObject()) continue;
        btVector3 pa = a->getWorldTransform() * ToBt(j->_joint->anchorInA);
        btVector3 pb = b->getWorldTransform() * ToBt(j->_joint->anchorInB);
        btVector3 err = pb - pa;
        float limit = Finite(j->projectionDistance) ? std::max(0.0f, j->projectionDistance) : 0.1f;
        float len = err.length();
        // The limit is at least 0, so a zero length also stops here and the division below is
        // never by zero.
        if (len <= limit || !std::isfinite(len)) continue;
        // Pull the own body back so its anchor lies within the projection distance.
        btTransform t = a->getWorldTransform();
        // With a gap of 0.5 and a limit of 0.1 the factor is 0.8: the body moves 0.4 and a gap of
        // 0.1 remains.
        t.setOrigin(t.getOrigin() + err * ((len - limit) / len));
        a->setWorldTransform(t);
    }
}

}  // namespace eng
