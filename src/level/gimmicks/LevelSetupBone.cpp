/*
 * Turns the bones of a skinned sprite into an open chain of bodies held together by springs. The
 * work runs in three passes: validate the whole bone list, create the bodies and joints, then
 * connect them. Creation and connection are apart because a joint may point at the body of a later
 * bone.
 */
#include "level/gimmicks/LevelSetupBone.h"

#include <utility>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/render/SpriteSkin.h"

ENG_COMPONENT(LevelSetupBone, "LevelSetupBone") {}

eng::Status LevelSetupBone::SetupJoint(eng::SceneObject& obj) {
    auto* skin = obj.GetComponent<eng::SpriteSkin>();
    if (!skin) return eng::Status::Fail(obj.Path() + ": no SpriteSkin (the skinned sprite's bones)");
    std::vector<eng::Transform*> bones;
    // Empty references are left out here, so a shorter list reveals a missing bone: five entries
    // with one empty give 4 against 5, and the set-up is refused.
    for (auto& b : skin->bones)
        if (b) bones.push_back(b.get());
    if (bones.size() != skin->bones.size())
        return eng::Status::Fail(obj.Path() + ": a bone of the SpriteSkin is missing");
    const size_t m = bones.size();
    if (m < 2)
        return eng::Status::Fail(obj.Path() + ": a soft body needs at least two bones, the SpriteSkin has " +
                                 std::to_string(m));
    // Checked before anything is added, so a refused set-up leaves the object as it was.
    for (size_t i = 0; i < m; ++i) {
        eng::SceneObject* o = bones[i]->sceneObject();
        // Each bone is compared with the ones before it, which finds a repeated pair once and
        // reports the later position.
        for (size_t k = 0; k < i; ++k)
            if (bones[k] == bones[i])
                return eng::Status::Fail(obj.Path() + ": bone " + o->Path() +
                                         " is listed twice (a joint to itself)");
        if (o->GetComponent<eng::SpringJoint2D>())
            return eng::Status::Fail(obj.Path() + ": bone " + o->Path() +
                                     " already has spring joints (set up before?)");
    }
    std::vector<eng::Rigidbody2D*> bodies;
    std::vector<std::pair<eng::SpringJoint2D*, eng::SpringJoint2D*>> joints;
    for (eng::Transform* b : bones) {
        eng::SceneObject* o = b->sceneObject();
        // An existing body is reused with its settings unchanged; a new one is added just for
        // bones without one.
        eng::Rigidbody2D* body = o->GetComponent<eng::Rigidbody2D>();  // one body per object
        bodies.push_back(body ? body : o->AddComponent<eng::Rigidbody2D>());
        eng::SpringJoint2D* j1 = o->AddComponent<eng::SpringJoint2D>();
        eng::SpringJoint2D* j2 = o->AddComponent<eng::SpringJoint2D>();
        joints.emplace_back(j1, j2);
    }
    // With four bones the links are 0 to 1, 1 to 0 and 2, 2 to 1 and 3, and 3 to 2. The minimum of
    // two bones keeps bodies[1] and bodies[m - 2] in range.
    for (size_t j = 0; j < m; ++j) {
        auto [j1, j2] = joints[j];
        if (j == 0) {
            j1->connectedBody = bodies[1];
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
    return eng::Status::Ok();
}
