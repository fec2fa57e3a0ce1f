// Writes an object tree in the prefab format of Prefab.h, generically through the component
// registry: every registered component with all its fields. References inside the tree become
// paths relative to `root`; references that leave the tree are written as null (with a warning).
// Nested prefab instances are written out in full (the file does not remember where parts came
// from). Components that are not registered are left out with a warning.
#pragma once
#include <string>

#include "engine/core/Result.h"
#include "engine/core/SceneObject.h"

namespace eng::PrefabWriter {

// The JSON text of `root` and its subtree (pretty-printed with `indent` spaces; -1: compact).
std::string ToJson(const SceneObject& root, int indent = 2);

// Writes ToJson(root) to `filePath` atomically (a temporary file, then a rename), so an existing
// file is never left half-written. A failure names the file (and is logged).
Status Save(const SceneObject& root, const std::string& filePath);

}  // namespace eng::PrefabWriter
