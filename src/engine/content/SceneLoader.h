// The main scene is content like any template: LoadScene instantiates the prefab at a resource
// path ("Scenes/Main") as a new root of the running engine's scene.
#pragma once
#include <string_view>

#include "engine/core/SceneObject.h"

namespace eng {

// The new root object, or nullptr (logged, naming the path) when the scene cannot be loaded.
SceneObject* LoadScene(std::string_view path);

}  // namespace eng
