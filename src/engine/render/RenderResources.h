// Loading of the renderer's resources by resource path through eng::Resources: textures (".png")
// materials (".mat", JSON) and meshes (".mesh", JSON). A missing or broken resource is logged with its path; textures
// then fall back to the visible placeholder so the object still draws.
#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Result.h"

namespace eng {

class Component;
class Resources;
class Texture2D;
class Material;
class Mesh;

// The loaders below take the Resources to load from; with none, the resource counts as missing.

// The Resources `component` loads from: its engine's (nullptr for a template's prototype).
Resources* ResourcesOf(const Component& component);

// Adds the texture and material loaders to `resources` (once; later calls do nothing).
void RegisterRenderLoaders(Resources& resources);

// The texture at `path`, or the placeholder after logging an error naming the path.
std::shared_ptr<Texture2D> LoadTextureOrPlaceholder(Resources* resources, std::string_view path, std::string_view user);
// The material at `path`, or nullptr after logging an error naming the path.
std::shared_ptr<Material> LoadMaterial(Resources* resources, std::string_view path, std::string_view user);
// The mesh at `path`, or nullptr after logging an error naming the path.
std::shared_ptr<Mesh> LoadMesh(Resources* resources, std::string_view path, std::string_view user);
// Parses mesh JSON text; the failure names `where` when it is malformed.
Result<std::shared_ptr<Mesh>> ParseMesh(const std::string& json, const std::string& where);

}  // namespace eng
