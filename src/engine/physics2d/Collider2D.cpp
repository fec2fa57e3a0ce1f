/*
 * Ties a collider's fixtures to its enabled life: enabling registers it with a physics world,
 * disabling unregisters it, and DestroyFixtures clears what was built.
 */
#include "engine/physics2d/Collider2D.h"

#include <limits>

#include "engine/physics2d/Physics2DImpl.h"

namespace eng {

void Collider2D::OnEnable() {
    if (Physics2D* p = Physics2D::For(*this)) p->Register(*this);
}

void Collider2D::OnDisable() {
    if (_world) _world->Unregister(*this);
}

// Fixtures go before the static body that may hold them. Clearing the build records and setting
// _needsBuild marks the shape for building again.
void Collider2D::DestroyFixtures(bool keepOwnBody) {
    if (_world && _body)
        for (b2Fixture* f : _fixtures) _body->DestroyFixture(f);
    _fixtures.clear();
    if (_attached) _attached->_massDirty = true;
    if (!keepOwnBody && _ownStaticBody && _world) {
        _world->impl().world.DestroyBody(_ownStaticBody);
        _ownStaticBody = nullptr;
    }
    _body = nullptr;
    _builtPieces.clear();
    _builtInputs.clear();
    _builtFrameKey.clear();
    _needsBuild = true;
}

void Collider2D::ShapeInputs(std::vector<float>& out) const {
    out.push_back(std::numeric_limits<float>::quiet_NaN());
}

bool Collider2D::OverlapPoint(Vector2 p) const {
    // Syncs first, because the loop below tests whatever fixtures exist.
    if (_world) _world->SyncScene();
    for (b2Fixture* f : _fixtures)
        if (f->TestPoint(ToB2(p))) return true;
    return false;
}

}  // namespace eng
