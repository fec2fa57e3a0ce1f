// Zelto::HyperCasual::Instruction: an animated finger hint. The finger glides from `start` to `end`
// with an ease-out, fading as it goes, and starts over every `moveDuration` seconds.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"

namespace eng {
class UiImage;
}

namespace Zelto::HyperCasual {

class Instruction : public eng::Component {
public:
    eng::Vector2 start{};
    eng::Vector2 end{};
    float moveDuration = 1.0f;
    eng::Ref<eng::SceneObject> root;
    eng::Ref<eng::UiImage> fingerImage;
    float time = 0.0f;

    void Show();
    void Hide();
    void ManualUpdate(float deltaTime);
    bool Visible() const { return root && root->activeInHierarchy(); }
};

}  // namespace Zelto::HyperCasual
