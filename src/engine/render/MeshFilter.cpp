/*
 * Loads the mesh named by the path on Awake, unless code has already set one.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/RenderResources.h"

namespace eng {

void MeshFilter::Awake() {
    if (!mesh && !meshPath.empty()) mesh = LoadMesh(ResourcesOf(*this), meshPath.path, sceneObject()->Path());
}

}  // namespace eng

ENG_COMPONENT(eng::MeshFilter, "MeshFilter") { r.Field("mesh", &eng::MeshFilter::meshPath); }
