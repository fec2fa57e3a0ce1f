// Loading of the renderer's resources by resource path through eng::Resources: textures (".png")
// materials (".mat", JSON) and meshes (".mesh", JSON). A missing or broken resource is logged with its path; textures
// then fall back to the visible placeholder so the object still draws.
#pragma once
#include <memory>
#include <string_view>

namespace eng {

class Resources;
class Texture2D;
class Material;
class Mesh;

// Adds the texture and material loaders to `resources` (once; later calls do nothing).
void RegisterRenderLoaders(Resources& resources);

// The texture at `path`, or the placeholder after logging an error naming the path.
std::shared_ptr<Texture2D> LoadTextureOrPlaceholder(std::string_view path, std::string_view user);
// The material at `path`, or nullptr after logging an error naming the path.
std::shared_ptr<Material> LoadMaterial(std::string_view path, std::string_view user);
// The mesh at `path`, or nullptr after logging an error naming the path.
std::shared_ptr<Mesh> LoadMesh(std::string_view path, std::string_view user);
// Parses mesh JSON text; nullptr and `error` (naming `where`) when it is malformed.
std::shared_ptr<Mesh> ParseMesh(const std::string& json, const std::string& where, std::string& error);

}  // namespace eng
