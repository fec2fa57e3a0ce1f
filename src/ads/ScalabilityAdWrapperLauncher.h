// Zelto::HyperCasual::ScalabilityAdWrapperLauncher: placed in a scene, it makes sure exactly one
// ScalabilityAdWrapper exists: when it starts and finds none among the loaded objects, it creates
// one from the template ScalabilityAdWrapper::kTemplatePath and hands it the engine's SDKs.
#pragma once
#include "engine/core/Component.h"

namespace eng {
class Engine;
}
namespace Zelto {
class ScalabilityAdWrapper;
}

namespace Zelto::HyperCasual {

class ScalabilityAdWrapperLauncher : public eng::Component {
public:
    // The one wrapper of `engine`'s scene, or null.
    static Zelto::ScalabilityAdWrapper* FindWrapper(eng::Engine& engine);
    // Creates the wrapper unless one exists; returns it (null when the template cannot be loaded).
    static Zelto::ScalabilityAdWrapper* Launch(eng::Engine& engine);

    void Start() override { Launch(engine()); }
};

}  // namespace Zelto::HyperCasual
