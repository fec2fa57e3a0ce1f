/*
 * Finds the rotation that leads from the current orientation to one looking at the target and
 * returns its vector part, whose length is the sine of half the angle: an error of 60 degrees
 * gives 0.5.
 */
#include "toolkit/BodyUtil.h"

#include "engine/math/Quaternion.h"

using eng::Quaternion;
using eng::Vector3;

Vector3 BodyUtil::TorqueSpring(const eng::Transform& transform, Vector3 targetPosition, bool world) {
    Vector3 dir = targetPosition - transform.position();
    if (!world)
        if (eng::Transform* parent = transform.parent()) dir = parent->rotation() * dir;
    Quaternion look = Quaternion::LookRotation(dir, transform.TransformDirection(Vector3::up()));
    Quaternion q = look * Quaternion::Inverse(transform.rotation());
    Vector3 v{q.x, q.y, q.z};
    // q and -q are the same rotation; the one with w >= 0 turns by at most 180 degrees.
    return q.w < 0.0f ? -v : v;
}
