/*
 * Holds three separate pieces of behaviour that share no state. The robot eye watches the level's
 * flags each frame and starts a one-time coroutine that shows its root. The trigger spends a
 * counter on entries and plays feedback for draggable bodies. The bone set-up first checks the
 * whole skeleton, then adds bodies and joints, and finally links them into an open chain.
 */
#include "level/gimmicks/OtherGimmicks.h"

#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/render/SpriteSkin.h"
#include "frame/Data.h"
#include "frame/SceneObjectExtension.h"
#include "level/Level.h"
#include "level/LevelMarkers.h"
#include "sdk/FeedbackPlayer.h"

ENG_COMPONENT(LevelRobotEye, "LevelRobotEye") { r.Field("root", &LevelRobotEye::root); }
ENG_COMPONENT(TriggerFeedback, "TriggerFeedback") { r.Field("triggerCount", &TriggerFeedback::triggerCount); }
ENG_COMPONENT(Enemy, "Enemy") {}
ENG_COMPONENT(LevelSetupBone, "LevelSetupBone") {}

void LevelRobotEye::Start() {
    if (root) root->sceneObject()->SetActive(false);
}

void LevelRobotEye::Update() {
    Level* level = Data::level.get();
    // The coroutine is kept after it ends, and its non-null pointer is what prevents a second
    // start.
    if (level && level->startLevel && level->clearLevel && !coroutine)
        coroutine = std::make_unique<ManualCoroutine>(CoClearLevel(), true);
    if (coroutine) coroutine->MoveNext();
}

eng::Routine LevelRobotEye::CoClearLevel() {
    if (root) root->sceneObject()->SetActive(true);
    co_return;
}

void TriggerFeedback::OnTriggerEnter2D(eng::Collider2D& other) {
    if (triggerCount == 0) return;
    // Counted before the draggable test: with a count of 1, a body without LevelDraggable brings
    // it to 0 and a later draggable one plays nothing. Negative counts stay as they are and never
    // reach 0.
    if (triggerCount > 0) --triggerCount;
    if (!other.sceneObject()->GetComponent<LevelDraggable>()) return;
    if (auto* player = sceneObject()->GetComponent<FeedbackPlayer>())
        player->PlayFeedbacks({Data::user.sound, Data::user.vibration});
}

std::string LevelSetupBone::SetupJoint(eng::SceneObject& obj) {
    auto* skin = obj.GetComponent<eng::SpriteSkin>();
    if (!skin) return obj.Path() + ": no SpriteSkin (the skinned sprite's bones)";
    std::vector<eng::Transform*> bones;
    for (auto& b : skin->bones)
        if (b) bones.push_back(b.get());
    // Empty references were skipped above, so a shorter list means a gap, which would otherwise
    // join two bones that are not neighbours.
    if (bones.size() != skin->bones.size()) return obj.Path() + ": a bone of the SpriteSkin is missing";
    const size_t m = bones.size();
    if (m < 2) return obj.Path() + ": a soft body needs at least two bones, the SpriteSkin has " + std::to_string(m);
    // Checked before anything is added, so a refused set-up leaves the object as it was.
    for (size_t i = 0; i < m; ++i) {
        eng::SceneObject* o = bones[i]->sceneObject();
        for (size_t k = 0; k < i; ++k)
            if (bones[k] == bones[i]) return obj.Path() + ": bone " + o->Path() + " is listed twice (a joint to itself)";
        if (o->GetComponent<eng::SpringJoint2D>())
            return obj.Path() + ": bone " + o->Path() + " already has spring joints (set up before?)";
    }
    // Bodies are all made before any linking, because a joint may point to the next bone's body.
    // Both lists follow bone order, so one index serves both.
    std::vector<eng::Rigidbody2D*> bodies;
    std::vector<std::pair<eng::SpringJoint2D*, eng::SpringJoint2D*>> joints;
    for (eng::Transform* b : bones) {
        eng::SceneObject* o = b->sceneObject();
        eng::Rigidbody2D* body = o->GetComponent<eng::Rigidbody2D>();  // one body per object
        // A body already on the bone is kept with its settings.
        bodies.push_back(body ? body : o->AddComponent<eng::Rigidbody2D>());
        eng::SpringJoint2D* j1 = o->AddComponent<eng::SpringJoint2D>();
        eng::SpringJoint2D* j2 = o->AddComponent<eng::SpringJoint2D>();
        joints.emplace_back(j1, j2);
    }
    // With four bones the links are 0 to 1, 1 to 0 and 2, 2 to 1 and 3, and 3 to 2; the ends are
    // not tied to each other. The minimum of two bones keeps the indexes 1 and m - 2 in range.
    for (size_t j = 0; j < m; ++j) {
        auto [j1, j2] = joints[j];
        if (j == 0) {
            j1->connectedBody = bodies[1];
            // An end bone has one neighbour, so its second joint has no body to connect to and is
            // switched off.
            j2->SetEnabled(false);
        } else if (j == m - 1) {
            j1->connectedBody = bodies[m - 2];
            j2->SetEnabled(false);
        } else {
            j1->connectedBody = bodies[j - 1];
            j2->connectedBody = bodies[j + 1];
        }
        for (eng::SpringJoint2D* s : {j1, j2}) {
            s->autoConfigureDistance = true;
            s->autoConfigureConnectedAnchor = true;
            s->frequency = kFrequency;
        }
    }
    return {};
}
