// LevelBalloon: marks the balloon object of a level. With the player's "Balloon" header style a level
// that holds one (active or not) runs in balloon mode: the header is hidden and the balloon shown.
// Setup is the content set-up command that builds the object (run by springhand-content).
#pragma once
#include "engine/core/Component.h"

namespace eng {
class SceneObject;
}

class LevelBalloon final : public eng::Component {
public:
    // Names `obj` "LevelBalloon", gives it a sprite renderer (sorting order -11) and a new child
    // "Icon" with a sprite renderer (sorting order -10), and adds the marker when missing.
    static void Setup(eng::SceneObject& obj);
};
