// Zelto::HyperCasual::LevelComplete: a level-complete picture, hidden until shown.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace eng {
class UiImage;
}

namespace Zelto::HyperCasual {

class LevelComplete : public eng::Component {
public:
    eng::Ref<eng::UiImage> image;

    void Show();
    void Hide();
    void Start() override { Hide(); }
};

}  // namespace Zelto::HyperCasual
