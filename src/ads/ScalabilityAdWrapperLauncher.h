// Zelto::HyperCasual::ScalabilityAdWrapperLauncher: placed in a scene, it makes sure exactly one
// ScalabilityAdWrapper exists: when it starts and finds none among the loaded objects, it creates
// one from the template ScalabilityAdWrapper::kTemplatePath.
#pragma once
#include "engine/core/Component.h"

namespace Zelto {
class ScalabilityAdWrapper;
}

namespace Zelto::HyperCasual {

class ScalabilityAdWrapperLauncher : public eng::Component {
public:
    // The one wrapper of the running scene, or null.
    static Zelto::ScalabilityAdWrapper* FindWrapper();
    // Creates the wrapper unless one exists; returns it (null when the template cannot be loaded).
    static Zelto::ScalabilityAdWrapper* Launch();

    void Start() override { Launch(); }
};

}  // namespace Zelto::HyperCasual
