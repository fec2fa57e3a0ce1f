/*
 * Generate fetches or adds the three components, copies the dimensions to the collider and then
 * builds the surface from pole to pole. The triangle code relies on the vertex order: index 0 is
 * the top pole, 1 + r * div + k is point k of ring r, and the last index is the bottom pole. The
 * collider is set before div is checked, so a rejected div still leaves it sized.
 */
#include "toolkit/CapsuleRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics3d/CapsuleCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Zelto {

using eng::Quaternion;
using eng::Vector3;

void CapsuleRenderer::Start() { Generate(); }

// The casts would wrap silently above 65535. Generate's limit on div prevents this: 255 gives
// 65027 vertices, so the highest index is 65026.
void CapsuleRenderer::AddTriangle(std::vector<uint16_t>& indices, int i0, int i1, int i2) {
    indices.push_back(static_cast<uint16_t>(i0));
    indices.push_back(static_cast<uint16_t>(i1));
    indices.push_back(static_cast<uint16_t>(i2));
}

// Splits the quad along the i0-i2 diagonal; both triangles keep the winding of the four corners.
void CapsuleRenderer::AddQuad(std::vector<uint16_t>& indices, int i0, int i1, int i2, int i3) {
    AddTriangle(indices, i0, i1, i2);
    AddTriangle(indices, i2, i3, i0);
}

void CapsuleRenderer::Generate() {
    meshRenderer = GetOrAddComponent<eng::MeshRenderer>();
    meshFilter = GetOrAddComponent<eng::MeshFilter>();
    capsuleCollider = GetOrAddComponent<eng::CapsuleCollider>();
    capsuleCollider->radius = radius;
    capsuleCollider->direction = static_cast<int>(axis);
    capsuleCollider->center = offset;
    capsuleCollider->height = height;

    mesh = std::make_shared<eng::Mesh>("CapsuleRendererMesh");
    // 16-bit indices reach 65536 vertices; fewer than 2 segments make no surface.
    if (div < 2 || div > 255) {
        eng::Log::Error("CapsuleRenderer on \"" + sceneObject()->Path() + "\": div must be 2..255, got " +
                        std::to_string(div) + "; no mesh is built");
        // Assigning the empty mesh replaces a surface left by an earlier call.
        meshFilter->SetSharedMesh(mesh);
        return;
    }
    int ax = std::clamp(static_cast<int>(axis), 0, 2);
    Vector3 d = ax == 0 ? Vector3(1, 0, 0) : ax == 1 ? Vector3(0, 1, 0) : Vector3(0, 0, 1);
    // A unit vector at right angles to d, about which the rings are tilted. The second operand
    // changes with the axis because a cross product of parallel vectors is zero.
    Vector3 p = Vector3::Cross(d, ax == 0 ? Vector3(0, 1, 0) : Vector3(1, 0, 0)).Normalized();
    // Half the cylinder's length: height 2 and radius 0.5 give 0.5. A height below both caps is
    // held at 0, which makes a sphere.
    float h = std::max(height - 2.0f * radius, 0.0f) * 0.5f;
    Vector3 top = offset + d * h;
    Vector3 bottom = offset - d * h;

    std::vector<Vector3> vertices;
    vertices.reserve(static_cast<size_t>(2 + div * div));
    vertices.push_back(top + d * radius);
    // Tilts the pole by i steps of 180 / div degrees, then spins that point round the axis. With
    // div 8, i = 4 is the equator at 90 degrees.
    auto ring = [&](int i, Vector3 centre) {
        Vector3 point = Quaternion::AngleAxis(i * 180.0f / div, p) * (d * radius);
        for (int k = 0; k < div; ++k) vertices.push_back(centre + Quaternion::AngleAxis(k * 360.0f / div, d) * point);
    };
    for (int i = 1; i <= div / 2; ++i) ring(i, top);
    // Starts at the same i as the last top ring, so the two loops give div rings in total: with
    // div 8, 1 to 4 and then 4 to 7.
    for (int i = div / 2; i <= div - 1; ++i) ring(i, bottom);
    vertices.push_back(bottom - d * radius);

    std::vector<uint16_t> indices;
    const int n = static_cast<int>(vertices.size());
    // Wraps point 0 back to div - 1 to close the seam; div is added first because % keeps the sign
    // of a negative operand.
    auto prev = [&](int k) { return (k - 1 + div) % div; };
    for (int k = 0; k < div; ++k) AddTriangle(indices, 0, 1 + prev(k), 1 + k);
    // Joins each ring to the one before it. At r = div / 2 the two rings have the same tilt but
    // different centres, and their quads form the cylinder wall.
    for (int r = 1; r <= div - 1; ++r)
        for (int k = 0; k < div; ++k)
            AddQuad(indices, 1 + r * div + prev(k), 1 + r * div + k, 1 + (r - 1) * div + k, 1 + (r - 1) * div + prev(k));
    const int s = n - 1 - div;
    // s is the first index of the last ring. The order of k and prev(k) is the reverse of the top
    // fan's, so that this cap also faces outwards.
    for (int k = 0; k < div; ++k) AddTriangle(indices, n - 1, s + k, s + prev(k));

    mesh->SetVertices(std::move(vertices));
    mesh->SetIndices(indices);
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    meshFilter->SetSharedMesh(mesh);
    if (!material.path.empty()) meshRenderer->materialPath = material;
}

}  // namespace Zelto

ENG_COMPONENT(Zelto::CapsuleRenderer, "Zelto.CapsuleRenderer") {
    using Zelto::CapsuleRenderer;
    r.Field("radius", &CapsuleRenderer::radius)
        .Field("offset", &CapsuleRenderer::offset)
        .EnumField("axis", &CapsuleRenderer::axis, {{"X", 0}, {"Y", 1}, {"Z", 2}})
        .Field("height", &CapsuleRenderer::height)
        .Field("div", &CapsuleRenderer::div)
        .Field("material", &CapsuleRenderer::material);
}
