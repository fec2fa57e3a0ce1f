/*
 * Ties a joint component's enabled state to its registration with the physics system and frees the
 * Box2D joint it holds.
 */
#include "engine/physics2d/Joint2D.h"

#include "engine/physics2d/Physics2DImpl.h"

namespace eng {

void Joint2D::OnEnable() {
    if (_broken) return;
    if (Physics2D* p = Physics2D::For(*this)) p->Register(*this);
}

void Joint2D::OnDisable() {
    if (_world) _world->Unregister(*this);
}

void Joint2D::DestroyJoint() {
    if (_joint && _world) _world->impl().world.DestroyJoint(_joint);
    _joint = nullptr;
}

}  // namespace eng
