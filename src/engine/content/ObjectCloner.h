// Cloning of object trees: the copy of every object (name, layer, tag, active flag, local
// transform) and every registered component (enabled flag and every registry field), with every
// object or component reference that points inside the copied tree remapped to the matching clone
// (references to anything outside the tree are kept as they are). Components that are not in the
// registry cannot be copied; they are left out with a warning naming the object.
//
// Callbacks of the clone wait until it is complete, so every Awake sees all fields and references
// in place.
#pragma once
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace eng {

// Clones `source` under `parent` (nullptr: a root) in `scene`. With finishConstruction false the
// clone stays under construction (inert), as prototypes are; else Awake/OnEnable have run.
SceneObject* CloneObject(const SceneObject& source, Scene& scene, SceneObject* parent, bool finishConstruction = true);

// A live copy of `source` under `parent`, in the parent's scene.
SceneObject* Instantiate(const SceneObject& source, SceneObject& parent);
// A live copy of `source` as a root of `scene`.
SceneObject* Instantiate(const SceneObject& source, Scene& scene);

}  // namespace eng
