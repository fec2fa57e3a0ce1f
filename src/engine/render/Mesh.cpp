/*
 * Keeps a mesh's vertex, attribute and index lists consistent with each other. Setters check new
 * data before storing it, and a refused call logs an error and leaves the lists alone. Vertices go
 * in first, because attributes and indices are checked against the current vertex count. Accepted
 * changes raise the version number, which lets a user of the mesh notice them.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace eng {

namespace {
// At this count the highest index in use is 65534.
constexpr size_t kMaxUInt16Vertices = 65535;  // index 65535 is reserved by many GPUs
}

void Mesh::Fail(const std::string& what) const { Log::Error("[Mesh] \"" + name + "\": " + what); }

// Only narrowing to 16 bits can fail. The stored indices are 32-bit in either format, so nothing
// is converted.
bool Mesh::SetIndexFormat(IndexFormat f) {
    if (f == IndexFormat::UInt16 && _vertices.size() > kMaxUInt16Vertices) {
        Fail(std::to_string(_vertices.size()) + " vertices cannot be reached by 16-bit indices");
        return false;
    }
    _indexFormat = f;
    ++_version;
    return true;
}

bool Mesh::AcceptsVertexCount(size_t n) {
    if (_indexFormat == IndexFormat::UInt16 && n > kMaxUInt16Vertices) {
        Fail(std::to_string(n) + " vertices need 32-bit indices (set the index format to UInt32 first)");
        return false;
    }
    return true;
}

// Runs after the new positions are stored, since each list is compared with the new count. Normals
// whose count still matches are kept unchanged, so moved vertices need their normals recalculated
// separately.
void Mesh::VerticesChanged() {
    // Attribute lists that no longer match are dropped rather than read past their end.
    if (_normals.size() != _vertices.size()) _normals.clear();
    if (_colors.size() != _vertices.size()) _colors.clear();
    if (_uv.size() != _vertices.size()) _uv.clear();
    // Triangles survive if every index still names a vertex: an index of 6 survives growth from 8
    // vertices to 12, but a cut to 4 empties the whole list.
    if (!CheckIndices(_triangles.data(), _triangles.size())) _triangles.clear();
    RecalculateBounds();
    ++_version;
}

bool Mesh::SetVertices(std::vector<Vector3> v) {
    if (!AcceptsVertexCount(v.size())) return false;
    _vertices = std::move(v);
    VerticesChanged();
    return true;
}

bool Mesh::AssignVertices(const std::vector<Vector3>& v) {
    if (!AcceptsVertexCount(v.size())) return false;
    _vertices.assign(v.begin(), v.end());
    VerticesChanged();
    return true;
}

// An empty list is accepted and removes the attribute. On a mismatch the old list stays.
template <class T>
static bool SetAttribute(std::vector<T>& dst, std::vector<T> src, size_t vertices, const char* what, const Mesh& m) {
    if (!src.empty() && src.size() != vertices) {
        Log::Error("[Mesh] \"" + m.name + "\": " + std::to_string(src.size()) + " " + what + " for " +
                   std::to_string(vertices) + " vertices");
        return false;
    }
    dst = std::move(src);
    return true;
}

// The && raises the version only when the list was accepted; the comma then makes the result true.
bool Mesh::SetNormals(std::vector<Vector3> n) { return SetAttribute(_normals, std::move(n), _vertices.size(), "normals", *this) && (++_version, true); }
bool Mesh::SetColors(std::vector<Color> c) { return SetAttribute(_colors, std::move(c), _vertices.size(), "colours", *this) && (++_version, true); }
bool Mesh::SetUVs(std::vector<Vector2> uv) { return SetAttribute(_uv, std::move(uv), _vertices.size(), "texture coordinates", *this) && (++_version, true); }

bool Mesh::CheckIndices(const uint32_t* idx, size_t n) const {
    for (size_t i = 0; i < n; ++i)
        if (idx[i] >= _vertices.size()) return false;
    return true;
}

// Both checks come before the assignment, so a bad list never replaces the old one. An empty list
// passes and leaves no triangles.
bool Mesh::SetIndices(const std::vector<uint32_t>& indices) {
    if (indices.size() % 3 != 0) {
        Fail(std::to_string(indices.size()) + " indices is not a whole number of triangles");
        return false;
    }
    if (!CheckIndices(indices.data(), indices.size())) {
        Fail("an index points past the " + std::to_string(_vertices.size()) + " vertices");
        return false;
    }
    _triangles = indices;
    RecalculateBounds();
    ++_version;
    return true;
}

bool Mesh::SetIndices(const std::vector<uint16_t>& indices) {
    return SetIndices(std::vector<uint32_t>(indices.begin(), indices.end()));
}

// Negative values are caught before the cast, which would turn -1 into 4294967295 and hide the
// real number from the error.
bool Mesh::SetTriangles(const std::vector<int>& indices) {
    std::vector<uint32_t> u;
    u.reserve(indices.size());
    for (int i : indices) {
        if (i < 0) {
            Fail("negative index " + std::to_string(i));
            return false;
        }
        u.push_back(static_cast<uint32_t>(i));
    }
    return SetIndices(u);
}

void Mesh::Clear() {
    _vertices.clear();
    _normals.clear();
    _colors.clear();
    _uv.clear();
    _triangles.clear();
    _bounds = {};
    ++_version;
}

// Asks for the old list's memory to be released first; the in-place variant reuses it instead.
void Mesh::RecalculateNormals() {
    _normals.clear();
    _normals.shrink_to_fit();
    RecalculateNormalsInPlace();
}

void Mesh::RecalculateNormalsInPlace() {
    _normals.assign(_vertices.size(), Vector3{});
    for (size_t i = 0; i + 2 < _triangles.size(); i += 3) {
        const Vector3& a = _vertices[_triangles[i]];
        const Vector3& b = _vertices[_triangles[i + 1]];
        const Vector3& c = _vertices[_triangles[i + 2]];
        // Area-weighted face normal; the engine's winding is clockwise seen from the front.
        Vector3 f = Vector3::Cross(b - a, c - a);
        // A vertex shared by several triangles sums their normals, which smooths the shading
        // across them. A hard edge needs separate vertices for each face.
        for (int k = 0; k < 3; ++k) _normals[_triangles[i + k]] += f;
    }
    for (auto& v : _normals) v = v.Normalized();
    ++_version;
}

void Mesh::RecalculateBounds() {
    if (_vertices.empty()) {
        _bounds = {};
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    Vector3 lo = _vertices[0], hi = _vertices[0];
    for (auto& v : _vertices)
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], v[k]);
            hi[k] = std::max(hi[k], v[k]);
        }
    // Extents are half the size: 2 to 6 on one axis gives centre 4 and extent 2.
    _bounds = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace eng
