/*
 * Sets up and updates the player's hand, the soft-body parts and the collision exceptions of a
 * level. Player forwards StartLevel and ManualUpdate to its hand, and PlayerWheel passes
 * StartLevel on to its soft parts, while LevelIgnoreCollider acts in OnEnable. The hand keeps no
 * flag for holding: the joint's connected body is the record of what is held.
 */
#include "level/Player.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/Data.h"

ENG_COMPONENT(PlayerHand, "PlayerHand") {
    r.Field("joint", &PlayerHand::joint).Field("line", &PlayerHand::line);
}
ENG_COMPONENT(Player, "Player") { r.Field("hand", &Player::hand); }
ENG_COMPONENT(PlayerGravity, "PlayerGravity") { r.Field("force", &PlayerGravity::force); }
ENG_COMPONENT(SoftBodyJoint2D, "SoftBodyJoint2D") {}
ENG_COMPONENT(PlayerWheel, "PlayerWheel") {}
ENG_COMPONENT(LevelIgnoreCollider, "LevelIgnoreCollider") {
    r.Field("anotherColliders", &LevelIgnoreCollider::anotherColliders);
}

void PlayerHand::StartLevel() {
    eng::Color c;
    // Colour text that does not parse gives black with zero alpha.
    if (!eng::Color::TryParseHtml(Data::abTest->lineColor, c)) c = eng::Color(0, 0, 0, 0);
    if (eng::LineRenderer* l = line.get()) {
        if (auto m = l->sharedMaterial()) m->SetColor(c);
        l->startWidth = Data::abTest->lineWidth;
    }
}

bool PlayerHand::holding() const {
    eng::SpringJoint2D* j = joint.get();
    return j && j->connectedBody.get();
}

void PlayerHand::ShowRing(bool shown) {
    // This switches every sprite renderer found under the hand, so a sprite added there later will
    // blink with the ring.
    for (eng::SpriteRenderer* r : sceneObject()->GetComponentsInChildren<eng::SpriteRenderer>(true)) r->SetEnabled(shown);
}

void PlayerHand::ManualUpdate() {
    // This comes before the null checks, so the ring is still updated when the joint or the line
    // is missing; holding() copes with an empty joint.
    ShowRing(Data::input.pointerDown && holding());
    eng::SpringJoint2D* j = joint.get();
    eng::LineRenderer* l = line.get();
    if (!j || !l) return;
    eng::Rigidbody2D* held = j->connectedBody.get();
    if (!held) {
        // Without this the two points of the last held frame would stay in the line after a
        // release.
        l->SetPositionCount(0);
        return;
    }
    l->SetPositionCount(2);
    l->SetPosition(0, transform()->position());
    l->SetPosition(1, held->transform()->position());
}

void Player::StartLevel() {
    if (hand) hand->StartLevel();
}

void Player::ManualUpdate() {
    if (hand) hand->ManualUpdate();
}

void SoftBodyJoint2D::StartLevel() {
    std::vector<eng::SpringJoint2D*> found;
    sceneObject()->GetComponents(found);
    // assign replaces the old list, so a second StartLevel does not add the joints twice.
    joints.assign(found.begin(), found.end());
    rigidbody = GetComponent<eng::Rigidbody2D>();
    collider = GetComponent<eng::Collider2D>();
    for (auto& j : joints) {
        if (!j) continue;
        j->frequency = 10.0f;
        j->dampingRatio = 0.5f;
    }
}

void PlayerWheel::StartLevel() {
    rigidbody = sceneObject()->GetComponentInChildren<eng::Rigidbody2D>();
    for (SoftBodyJoint2D* part : sceneObject()->GetComponentsInChildren<SoftBodyJoint2D>()) part->StartLevel();
}

void LevelIgnoreCollider::OnEnable() {
    eng::Collider2D* own = GetComponent<eng::Collider2D>();
    eng::Physics2D* world = eng::Physics2D::For(*this);
    for (auto& other : anotherColliders) {
        // An empty entry is logged under the name of the object that owns the list, and the
        // remaining entries are still handled.
        if (!other) {
            eng::Log::Info(sceneObject()->name());
            continue;
        }
        if (own && world) world->IgnoreCollision(*own, *other);
    }
}
