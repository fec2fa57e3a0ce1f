// eng::Mesh: a triangle mesh — vertex positions with optional normals, colours and texture
// coordinates, and a triangle list of 16- or 32-bit indices (`indexFormat`). Meshes are shared
// resources held by MeshFilters; generators rebuild them in place (Clear, then set the lists).
// Bad data (an index past the vertices, more vertices than 16-bit indices can reach) is refused
// with an error naming the mesh, and the mesh keeps what it had.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Resource.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace eng {

enum class IndexFormat { UInt16 = 0, UInt32 = 1 };

struct Bounds {
    Vector3 center;
    Vector3 extents;
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    Vector3 size() const { return extents * 2.0f; }
};

class Mesh final : public Resource {
public:
    explicit Mesh(std::string meshName = {}) : name(std::move(meshName)) {}

    std::string name;

    IndexFormat indexFormat() const { return _indexFormat; }
    // False (and an error) when the mesh already has more vertices than the format can index.
    bool SetIndexFormat(IndexFormat f);

    const std::vector<Vector3>& vertices() const { return _vertices; }
    const std::vector<Vector3>& normals() const { return _normals; }
    const std::vector<Color>& colors() const { return _colors; }
    const std::vector<Vector2>& uv() const { return _uv; }
    const std::vector<uint32_t>& triangles() const { return _triangles; }
    int vertexCount() const { return static_cast<int>(_vertices.size()); }

    bool SetVertices(std::vector<Vector3> v);
    // SetVertices for meshes rebuilt every frame: copies into the mesh's own list, so nothing is
    // allocated once it has grown. Same checks and effects as SetVertices.
    bool AssignVertices(const std::vector<Vector3>& v);
    // Normals, colours and coordinates must be empty or one per vertex.
    bool SetNormals(std::vector<Vector3> n);
    bool SetColors(std::vector<Color> c);
    bool SetUVs(std::vector<Vector2> uv);
    // Index triples; every index must name a vertex. Bounds are recomputed.
    bool SetTriangles(const std::vector<int>& indices);
    bool SetIndices(const std::vector<uint16_t>& indices);
    bool SetIndices(const std::vector<uint32_t>& indices);

    // Empties every list (keeps the name and the index format).
    void Clear();
    // A mesh rebuilt often; kept as a hint (the software renderer draws all meshes the same way).
    void MarkDynamic() { _dynamic = true; }
    bool dynamic() const { return _dynamic; }
    void RecalculateNormals();
    // RecalculateNormals into the mesh's own normal list (no allocation once it has grown).
    void RecalculateNormalsInPlace();
    void RecalculateBounds();
    const Bounds& bounds() const { return _bounds; }
    // Increases on every change.
    uint64_t version() const { return _version; }

private:
    bool AcceptsVertexCount(size_t n);
    void VerticesChanged();
    bool CheckIndices(const uint32_t* idx, size_t n) const;
    void Fail(const std::string& what) const;

    IndexFormat _indexFormat = IndexFormat::UInt16;
    std::vector<Vector3> _vertices;
    std::vector<Vector3> _normals;
    std::vector<Color> _colors;
    std::vector<Vector2> _uv;
    std::vector<uint32_t> _triangles;
    Bounds _bounds;
    bool _dynamic = false;
    uint64_t _version = 0;
};

}  // namespace eng
