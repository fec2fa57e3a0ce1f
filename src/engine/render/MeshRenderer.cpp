/*
 * Draws an object's mesh by projecting each vertex once into scratch arrays, then feeding
 * triangles that index those arrays to the shared batch. Between the two steps the vertices get a
 * brightness, and the triangles lying wholly in front of the camera are listed and sorted by
 * depth. The scratch arrays are members, so their storage is reused from frame to frame; they hold
 * nothing that a later Draw relies on.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"

namespace eng {

// Takes the middle of the mesh's bounds, not the object's origin, so a mesh built off-centre is
// sorted by where it appears.
Vector3 MeshRenderer::SortPoint() const {
    auto* f = GetComponent<MeshFilter>();
    if (!f || !f->mesh) return transform()->position();
    return transform()->TransformPoint(f->mesh->bounds().center);
}

void MeshRenderer::Draw(DrawContext& ctx) {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) return;
    const Mesh& mesh = *filter->mesh;
    const auto& verts = mesh.vertices();
    const auto& tris = mesh.triangles();
    if (verts.empty() || tris.size() < 3) return;

    auto mat = sharedMaterial();
    Color tint = mat ? mat->color() : Color::white();
    SDL_Texture* tex = nullptr;
    if (mat && !mesh.uv().empty())
        if (auto t = mat->mainTexture()) tex = ctx.system.TextureOf(*t);
    const bool shade = lit && !mesh.normals().empty() && !(mat && mat->shader.rfind("Unlit", 0) == 0);

    const size_t n = verts.size();
    _x.resize(n);
    _y.resize(n);
    _z.resize(n);
    _shade.assign(n, 1.0f);
    // One vertex behind the camera drops the whole triangle below; nothing is clipped.
    std::vector<bool> behind(n, false);
    float zmin = 1e30f, zmax = -1e30f;
    for (size_t i = 0; i < n; ++i) {
        behind[i] = !ctx.ProjectLocal(verts[i], _x[i], _y[i], &_z[i]);
        zmin = std::min(zmin, _z[i]);
        zmax = std::max(zmax, _z[i]);
    }
    if (shade) {
        // A fixed key light from the upper left, in front of the scene (camera space).
        const Vector3 light = Vector3(-0.4f, 0.6f, -0.7f).Normalized();
        for (size_t i = 0; i < n; ++i) {
            Vector3 nc = ctx.localToCamera.MultiplyVector(mesh.normals()[i]).Normalized();
            // Brightness runs from 0.55, for normals at right angles to the light or facing away,
            // to 1.0 for normals facing it.
            _shade[i] = 0.55f + 0.45f * std::max(0.0f, Vector3::Dot(nc, light));
        }
    }

    // Painter's order inside the mesh when it has depth (a 3D mesh); flat meshes keep their order.
    _order.clear();
    for (uint32_t t = 0; t + 2 < tris.size(); t += 3) {
        if (behind[tris[t]] || behind[tris[t + 1]] || behind[tris[t + 2]]) continue;
        // The sum of the three depths orders triangles just as their mean would, without the
        // division.
        _order.push_back({_z[tris[t]] + _z[tris[t + 1]] + _z[tris[t + 2]], t});
    }
    if (zmax - zmin > 1e-4f)
        std::stable_sort(_order.begin(), _order.end(), [](const Tri& a, const Tri& b) { return a.depth > b.depth; });

    const bool hasColors = !mesh.colors().empty();
    // Blending is needed as soon as a texture, the tint or a single vertex colour may be
    // translucent.
    bool blend = tex != nullptr || tint.a < 1.0f;
    if (hasColors)
        for (const Color& c : mesh.colors()) blend = blend || c.a < 1.0f;
    ctx.batch.Use(tex, blend);
    const bool hasUv = tex && !mesh.uv().empty();
    for (const Tri& tri : _order) {
        // The index the next vertex will get; the three Vertex calls below must follow directly,
        // so that b, b + 1 and b + 2 name them.
        int b = ctx.batch.next();
        for (int k = 0; k < 3; ++k) {
            uint32_t i = tris[tri.first + k];
            Color c = (hasColors ? mesh.colors()[i] : Color::white()) * tint;
            float s = _shade[i];
            c = Color(c.r * s, c.g * s, c.b * s, c.a);
            Vector2 uv = hasUv ? mesh.uv()[i] : Vector2{};
            ctx.batch.Vertex(_x[i], _y[i], GeometryBatch::ToSdl(c), uv.x, 1.0f - uv.y);
        }
        ctx.batch.Triangle(b, b + 1, b + 2);
    }
}

}  // namespace eng

ENG_COMPONENT(eng::MeshRenderer, "MeshRenderer") {
    using eng::MeshRenderer;
    r.Field("lit", &MeshRenderer::lit)
        .Field<int>("sortingOrder", &MeshRenderer::sortingOrder)
        .Field<bool>("castShadows", &MeshRenderer::castShadows)
        .Field<eng::ResourcePath>("material", &MeshRenderer::materialPath);
}
