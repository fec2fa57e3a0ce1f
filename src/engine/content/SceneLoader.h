// The main scene is content like any template: LoadScene instantiates the prefab at a resource
// path ("Scenes/Main") as a new root of the engine's scene, read through the engine's Resources.
#pragma once
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace eng {

// The new root object, or nullptr (logged, naming the path) when the scene cannot be loaded.
SceneObject* LoadScene(Engine& engine, std::string_view path);

}  // namespace eng
