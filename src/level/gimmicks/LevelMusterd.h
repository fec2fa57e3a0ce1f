// A mustard item: the first time each "bone_1_trigger" object enters its trigger, a copy of
// `template` is added under it at the local `position` and `rotation`.
#pragma once
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class LevelMusterd final : public eng::Component {
public:
    eng::ResourcePath itemTemplate;
    eng::Vector3 position;
    eng::Quaternion rotation = eng::Quaternion::identity();
    std::vector<eng::Ref<eng::SceneObject>> triggers;

    void OnTriggerEnter2D(eng::Collider2D& other) override;
};
