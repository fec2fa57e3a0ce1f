/*
 * Turns content files into textures, materials and meshes. The three Load functions first make
 * sure the loaders are registered, then ask Resources for the path; Resources calls the matching
 * loader, which reads and parses the file. A loader logs the cause and returns null, and the Load
 * function then logs who wanted the resource. Only textures get a substitute; a failed mesh or
 * material comes back as null.
 */
#include "engine/render/RenderResources.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

// Binary mode keeps the bytes as they are. Only a file that cannot be opened gives false; an empty
// one succeeds with empty text and is left to the parser to refuse.
bool ReadText(const std::string& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Accepts two or three numbers, with z as 0 when left out: [1, 2] becomes (1, 2, 0). Everything is
// checked before the output is written, so a failure leaves it unchanged.
bool ParseVector(const nlohmann::json& j, Vector3& out) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    for (auto& v : j)
        if (!v.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
    return true;
}

// "Meshes/Quad" for ".../content/Meshes/Quad.mesh": a readable mesh name.
std::string ContentName(const std::string& file) {
    // Only the file name counts, cut at its first dot: ".../Meshes/Quad.mesh" and "Quad.low.mesh"
    // both give "Quad".
    auto slash = file.find_last_of('/');
    std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
    auto dot = base.find('.');
    return dot == std::string::npos ? base : base.substr(0, dot);
}

// Each Load function goes through here, so no separate setup call is needed before the first load.
// Null passes through and makes the resource count as missing.
Resources* EnsureLoaders(Resources* r) {
    if (r) RegisterRenderLoaders(*r);
    return r;
}

}  // namespace

Resources* ResourcesOf(const Component& component) {
    return component.hasEngine() ? component.engine().GetSystem<Resources>() : nullptr;
}

// Each type is tested on its own, so repeated calls are cheap and a loader already registered for
// a type stays in place.
void RegisterRenderLoaders(Resources& res) {
    if (!res.HasLoader<Texture2D>()) {
        res.RegisterLoader<Texture2D>({".png"}, [](const ResourceFile& f) -> std::shared_ptr<Texture2D> {
            auto t = Texture2D::LoadPng(f.file);
            if (!t) {
                Log::Error("[Texture.Load] " + t.error());
                return nullptr;
            }
            return *t;
        });
    }
    if (!res.HasLoader<Material>()) {
        // The loader lives in `res`, so it may keep a reference to it for the material's textures.
        res.RegisterLoader<Material>({".mat"}, [&res](const ResourceFile& f) -> std::shared_ptr<Material> {
            std::string text;
            if (!ReadText(f.file, text)) {
                Log::Error("[Material.Load] cannot read \"" + f.file + "\"");
                return nullptr;
            }
            // Material textures load through the same Resources while the material itself is being
            // loaded. A missing one yields the placeholder, so it does not make the material fail.
            auto texture = [&res](const std::string& path) -> std::shared_ptr<Texture> {
                return LoadTextureOrPlaceholder(&res, path, "material texture");
            };
            auto m = Material::Parse(text, f.file, texture);
            if (!m) {
                Log::Error("[Material.Load] " + m.error());
                return nullptr;
            }
            return *m;
        });
    }
    if (!res.HasLoader<Mesh>()) {
        res.RegisterLoader<Mesh>({".mesh"}, [](const ResourceFile& f) -> std::shared_ptr<Mesh> {
            std::string text;
            if (!ReadText(f.file, text)) {
                Log::Error("[Mesh.Load] cannot read \"" + f.file + "\"");
                return nullptr;
            }
            auto m = ParseMesh(text, f.file);
            if (!m) {
                Log::Error("[Mesh.Load] " + m.error());
                return nullptr;
            }
            return *m;
        });
    }
}

// Goes from text to a mesh in steps, returning at the first problem with the file and, for a bad
// element, its position from 0. The arrays are collected first and given to the mesh at the end,
// vertices before indices, colours and texture coordinates; the chain of conditions stops at the
// first refusal. No half-filled mesh reaches the caller, since the pointer is returned only after
// all four are accepted.
Result<std::shared_ptr<Mesh>> ParseMesh(const std::string& text, const std::string& where) {
    // Must come before the parse, so that text nested too deeply never reaches it.
    if (JsonTooDeep(text)) 
        return Status::Fail(where + ": " + JsonTooDeepMessage());
    // With exceptions turned off, malformed text gives a discarded value, which the next test
    // turns into a failure.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) 
        return Status::Fail(where + ": not a JSON object");
    auto mesh = std::make_shared<Mesh>(ContentName(where));
    std::string fmt = j.value("indexFormat", std::string("UInt16"));
    if (fmt != "UInt16" && fmt != "UInt32") 
        return Status::Fail(where + ": indexFormat must be \"UInt16\" or \"UInt32\", not \"" + fmt + "\"");
    mesh->SetIndexFormat(fmt == "UInt32" ? IndexFormat::UInt32 : IndexFormat::UInt16);
    std::vector<Vector3> verts;
    // A missing key reads as an empty array, here and for the other three lists, so leaving it out
    // is no parse error.
    for (auto& v : j.value("vertices", nlohmann::json::array())) {
        Vector3 p;
        if (!ParseVector(v, p)) 
            return Status::Fail(where + ": vertex " + std::to_string(verts.size()) + " is not [x, y] or [x, y, z]");
        verts.push_back(p);
    }
    std::vector<uint32_t> tris;
    for (auto& t : j.value("triangles", nlohmann::json::array())) {
        // Negative numbers and any written with a fraction, such as -1 or 2.0, are refused here;
        // whether an index fits the vertices is left to the mesh.
        if (!t.is_number_unsigned()) 
            return Status::Fail(where + ": triangle index " + std::to_string(tris.size()) + " is not a whole number of 0 or more");
        tris.push_back(t.get<uint32_t>());
    }
    std::vector<Color> colors;
    for (auto& c : j.value("colors", nlohmann::json::array())) {
        Color col;
        // A string is tried as an HTML colour; otherwise three or four numbers are taken, with
        // alpha 1 when there are three: [1, 0.5, 0] becomes (1, 0.5, 0, 1).
        bool ok = c.is_string() ? Color::TryParseHtml(c.get<std::string>(), col) : false;
        if (!ok && c.is_array() && (c.size() == 3 || c.size() == 4) && c[0].is_number()) {
            col = Color(c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c.size() == 4 ? c[3].get<float>() : 1.0f);
            ok = true;
        }
        if (!ok) 
            return Status::Fail(where + ": colour " + std::to_string(colors.size()) + " is not \"#RRGGBB[AA]\" or [r, g, b, a]");
        colors.push_back(col);
    }
    std::vector<Vector2> uv;
    for (auto& t : j.value("uv", nlohmann::json::array())) {
        // Reuses the vertex parser and keeps only the first two numbers.
        Vector3 p;
        if (!ParseVector(t, p)) 
            return Status::Fail(where + ": texture coordinate " + std::to_string(uv.size()) + " is not [u, v]");
        uv.push_back({p.x, p.y});
    }
    // The mesh checks counts and indices itself and logs what is wrong; any refusal fails the file.
    if (!mesh->SetVertices(std::move(verts)) || !mesh->SetIndices(tris) || !mesh->SetColors(std::move(colors)) ||
        !mesh->SetUVs(std::move(uv))) 
        return Status::Fail(where + ": inconsistent mesh data (see the error above)");
    return mesh;
}

// Takes the same path for null Resources as for a failed load: one error naming the path and its
// user, then the placeholder.
std::shared_ptr<Texture2D> LoadTextureOrPlaceholder(Resources* resources, std::string_view path, std::string_view user) {
    Resources* r = EnsureLoaders(resources);
    std::shared_ptr<Texture2D> t = r ? r->Load<Texture2D>(path) : nullptr;
    if (!t) {
        Log::Error("[Texture.Load] missing texture \"" + std::string(path) + "\" (" + std::string(user) +
                   "); drawing the placeholder");
        return Texture2D::Placeholder();
    }
    return t;
}

// Callers must handle null. MeshFilter, for one, stores it, and TakesMesh3D then turns the
// renderer away.
std::shared_ptr<Mesh> LoadMesh(Resources* resources, std::string_view path, std::string_view user) {
    Resources* r = EnsureLoaders(resources);
    std::shared_ptr<Mesh> m = r ? r->Load<Mesh>(path) : nullptr;
    if (!m) Log::Error("[Mesh.Load] missing mesh \"" + std::string(path) + "\" (" + std::string(user) + ")");
    return m;
}

// Has no substitute either, so the caller decides how to draw without a material; DrawMeshes3D,
// for example, uses white when a renderer has none.
std::shared_ptr<Material> LoadMaterial(Resources* resources, std::string_view path, std::string_view user) {
    Resources* r = EnsureLoaders(resources);
    std::shared_ptr<Material> m = r ? r->Load<Material>(path) : nullptr;
    if (!m) Log::Error("[Material.Load] missing material \"" + std::string(path) + "\" (" + std::string(user) + ")");
    return m;
}

}  // namespace eng
