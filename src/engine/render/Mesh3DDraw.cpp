/*
 * Moves each mesh's vertices into camera space, shades and projects the triangles that survive
 * culling, and paints them without a depth buffer, so the sort decides what covers what.
 * TakesMesh3D is the gate: DrawMeshes3D dereferences the filter and its mesh unchecked, so every
 * renderer passed in must have been accepted by it.
 */
#include "engine/render/Mesh3DDraw.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"

namespace eng {

bool TakesMesh3D(Renderer& r) {
    auto* mr = dynamic_cast<MeshRenderer*>(&r);
    if (!mr) return false;
    auto* f = mr->GetComponent<MeshFilter>();
    return f && f->mesh && f->mesh->vertexCount() > 0;
}

namespace {

struct Tri3D {
    float depth;
    float x[3], y[3];
    SDL_Color color;
};

}  // namespace

void DrawMeshes3D(DrawContext& ctx, const std::vector<Renderer*>& renderers) {
    const ViewProjection& view = ctx.view;
    Light* light = Light::Main(ctx.system.engine().scene());
    Vector3 lightDir = light ? light->direction() : Vector3(0.4f, -0.6f, 0.7f);
    // Light is compared in camera space, where the normals are built; the minus turns the light's
    // travel direction into one pointing back at it.
    Vector3 toLight = -view.worldToCamera.MultiplyVector(lightDir).Normalized();
    Color lightColor = light ? light->color * light->intensity : Color::white();
    float ambient = light ? std::clamp(light->ambient, 0.0f, 1.0f) : 0.35f;

    // Both buffers keep their capacity between calls on a thread; the triangles of all meshes
    // share one list so that they sort against each other.
    static thread_local std::vector<Tri3D> tris;
    static thread_local std::vector<Vector3> cam;
    tris.clear();
    for (Renderer* r : renderers) {
        auto* filter = r->GetComponent<MeshFilter>();
        const Mesh& mesh = *filter->mesh;
        const auto& verts = mesh.vertices();
        const auto& idx = mesh.triangles();
        Transform* t = r->transform();
        Matrix4x4 toCamera = view.worldToCamera * Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
        cam.resize(verts.size());
        for (size_t i = 0; i < verts.size(); ++i) cam[i] = toCamera.MultiplyPoint3x4(verts[i]);
        auto mat = r->sharedMaterial();
        Color base = mat ? mat->color() : Color::white();
        const bool hasColors = !mesh.colors().empty();
        // An incomplete last group is ignored: 7 indices give two triangles.
        for (size_t k = 0; k + 2 < idx.size(); k += 3) {
            const Vector3& a = cam[idx[k]];
            const Vector3& b = cam[idx[k + 1]];
            const Vector3& c = cam[idx[k + 2]];
            if (a.z < view.nearClip || b.z < view.nearClip || c.z < view.nearClip) continue;
            Vector3 n = Vector3::Cross(b - a, c - a);
            // The eye is the origin, so a is also the line of sight. With a=(0,0,5), b=(0,1,5),
            // c=(1,0,5) the normal is (0,0,-1), the product is -5, and the triangle stays.
            if (Vector3::Dot(n, a) >= 0.0f) continue;  // facing away from the eye
            float len = n.Magnitude();
            if (len < 1e-12f) continue;
            n = n / len;
            float diffuse = std::max(0.0f, Vector3::Dot(n, toLight));
            Color col = hasColors ? base * mesh.colors()[idx[k]] : base;
            // Ambient 0.35 and diffuse 0.5 under white light give 0.35 + 0.65 * 0.5 = 0.675 of the
            // colour.
            Color lit = Color(col.r * (ambient + (1.0f - ambient) * diffuse * lightColor.r),
                              col.g * (ambient + (1.0f - ambient) * diffuse * lightColor.g),
                              col.b * (ambient + (1.0f - ambient) * diffuse * lightColor.b), 1.0f);
            Tri3D tri;
            // The farthest corner counts twice: depths 2, 3, 4 give 13 and 3, 3, 3 give 12, so the
            // slanted one is painted first.
            tri.depth = std::max({a.z, b.z, c.z}) + a.z + b.z + c.z;
            view.LocalToPixel(a, tri.x[0], tri.y[0]);
            view.LocalToPixel(b, tri.x[1], tri.y[1]);
            view.LocalToPixel(c, tri.x[2], tri.y[2]);
            tri.color = GeometryBatch::ToSdl(lit);
            tris.push_back(tri);
        }
    }
    std::sort(tris.begin(), tris.end(), [](const Tri3D& p, const Tri3D& q) { return p.depth > q.depth; });
    ctx.batch.Use(nullptr, false);
    for (const Tri3D& tri : tris) {
        int b = ctx.batch.next();
        for (int k = 0; k < 3; ++k) ctx.batch.Vertex(tri.x[k], tri.y[k], tri.color);
        ctx.batch.Triangle(b, b + 1, b + 2);
    }
}

}  // namespace eng
