// eng::Light: the scene's directional light. It shines along its object's forward axis; 3D meshes
// seen through perspective cameras are shaded by the first enabled one (Mesh3DDraw.h), or by a
// default key light from the upper left when the scene has none.
#pragma once
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace eng {

class Scene;

class Light final : public Component {
public:
    Color color = Color::white();
    float intensity = 1.0f;
    float ambient = 0.35f;  // share of the colour that unlit faces keep

    // The first enabled light on an active object of `scene`, or nullptr.
    static Light* Main(Scene& scene);
    Vector3 direction() const;
};

}  // namespace eng
