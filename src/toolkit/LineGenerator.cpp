/*
 * Builds a tube mesh that runs through the positions of the object's children. GetPoints turns the
 * children into a path, GetTubeVertices turns the polygon into a closed ring, and Generate places
 * that ring at the first point and carries it from point to point with AddRing. Side walls and
 * optional caps are then indexed, and Upload passes the mesh on. The intermediate lists are
 * members that are cleared and refilled on each run, so the steps depend on the order in which
 * Generate calls them.
 */
#include "toolkit/LineGenerator.h"

#include <cmath>
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"
#include "engine/physics3d/MeshCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/math/RaycastUtil.h"
#include "toolkit/LineUtil.h"

using eng::Vector3;

namespace {

// With 65535 vertices the highest index is 65534, which still fits in 16 bits.
constexpr size_t kMaxUInt16Vertices = 65535;

// Logs a content problem the first time it is seen, and again only after it was fixed; the check
// runs every frame when the tube regenerates itself.
template <class Message>
void Note(uint32_t& reported, uint32_t bit, bool present, Message&& message) {
    if (!present) {
        reported &= ~bit;
        return;
    }
    if (reported & bit) return;
    reported |= bit;
    // The message is built only here, so frames without a new problem do not pay for putting the
    // text together.
    eng::Log::Warning(message());
}

bool Positive(float v) { return v > 0.0f; }  // false for NaN too

}  // namespace

// Upload needs a filter to hand the mesh to. A MeshCollider is optional and is not added here.
void LineGenerator::Awake() {
    if (!GetComponent<eng::MeshFilter>()) sceneObject()->AddComponent<eng::MeshFilter>();
    if (!GetComponent<eng::MeshRenderer>()) sceneObject()->AddComponent<eng::MeshRenderer>();
}

void LineGenerator::Update() {
    if (_update) Generate();
}

void LineGenerator::Generate() {
    // The mesh is created once and refilled afterwards, so whoever holds it sees each new tube.
    if (!_mesh) {
        _mesh = std::make_shared<eng::Mesh>(sceneObject() ? sceneObject()->name() : std::string("LineGenerator"));
        _mesh->MarkDynamic();
    }
    _mesh->Clear();
    _vertices.clear();
    _indices.clear();
    // Runs before the early return below, so that an empty cross-section is still reported.
    CheckSettings();

    const std::vector<Vector3>* found = GetPoints();
    // Returning here leaves the mesh cleared and skips Upload, so _meshGenerated is not called for
    // an empty tube.
    if (!found || found->size() <= 1 || _tubeVertices.empty()) return;
    const std::vector<Vector3>& points = *found;
    // This call also fills _calculatedTubeVertices, which the first ring below reads.
    const int ringSize = static_cast<int>(GetTubeVertices().size());
    FillGapIndices(_ringGapIndices);

    // Turns the section so that its z axis points along the first segment; the polygon is
    // therefore drawn in x and y.
    const eng::Quaternion first = eng::Quaternion::LookRotation(points[1] - points[0], Vector3::up());
    for (const Vector3& c : _calculatedTubeVertices) _vertices.push_back(points[0] + first * c);
    const size_t last = points.size() - 1;
    for (size_t i = 1; i <= last; ++i) {
        Vector3 normal;
        if (i < last) {
            // The mitre plane bisects the joint, so the section keeps its size along each run.
            const Vector3 u1 = (points[i] - points[i - 1]).Normalized();
            const Vector3 u2 = (points[i + 1] - points[i]).Normalized();
            normal = (u1 + u2).Normalized();
        } else {
            normal = (points[i] - points[i - 1]).Normalized();
        }
        // When the path turns straight back, the two directions cancel out and leave no normal.
        // Forward stands in, and AddRing copes even if the segment runs along that plane.
        if (normal == Vector3{}) normal = Vector3::forward();
        AddRing(points[i], points[i - 1], normal, ringSize);
    }
    // The ring count is worked out from the number of vertices, so the walls must be indexed
    // before the caps add vertices of their own.
    AddTubeIndices(0, static_cast<int>(_vertices.size()), ringSize);
    if (_gap) {
        // The end cap goes first because its ring is found by counting back from the end of
        // _vertices. The start cap always finds its ring at 0.
        AddCap(_ringGapIndices, static_cast<int>(_vertices.size()) - ringSize, ringSize, true);
        AddCap(_ringGapIndices, 0, ringSize, false);
    }
    Upload();
}

// Slides each vertex of the previous ring along the segment until it meets the plane through
// point. For a path (0,0,0), (0,0,4), (4,0,4) the joint normal is about (0.71, 0, 0.71): the
// vertex at (1,0,0) lands on (1,0,3) and the one at (-1,0,0) on (-1,0,5), so the inner side of the
// bend is shorter. The previous ring must be the last ringSize entries of _vertices.
void LineGenerator::AddRing(Vector3 point, Vector3 previous, Vector3 normal, int ringSize) {
    const Vector3 d = point - previous;
    // The limit this is compared with scales with the segment's length, so short segments are not
    // mistaken for parallel ones. For a zero-length segment both sides are 0, which the <=
    // includes.
    const float along = Vector3::Dot(d, normal);
    const size_t start = _vertices.size() - static_cast<size_t>(ringSize);
    for (int k = 0; k < ringSize; ++k) {
        const Vector3 v = _vertices[start + static_cast<size_t>(k)];
        // A zero-length segment, or a joint plane the segment runs along (a full turn back), has no
        // meeting point: the ring is carried along the segment unchanged.
        if (std::fabs(along) <= 1e-6f * d.Magnitude())
            _vertices.push_back(v + d);
        else
            _vertices.push_back(eng::RaycastUtil::Plane(v, d, point, normal));
    }
}

// Gives every cap triangle three vertices of its own, copied from the ring, so that caps and walls
// share none and their normals can differ.
void LineGenerator::AddCap(const std::vector<int>& caps, int ringStart, int ringSize, bool endCap) {
    // Written as j + 2 < size so that an empty list does not wrap below zero; it also passes over
    // an incomplete last triple.
    for (size_t j = 0; j + 2 < caps.size(); j += 3) {
        const int g0 = caps[j], g1 = caps[j + 1], g2 = caps[j + 2];
        auto inRing = [ringSize](int g) { return g >= 0 && g < ringSize; };
        if (!inRing(g0) || !inRing(g1) || !inRing(g2)) continue;  // reported by CheckSettings
        const int m = static_cast<int>(_vertices.size());
        for (int g : {g0, g1, g2}) {
            const Vector3 copy = _vertices[static_cast<size_t>(ringStart + g)];
            _vertices.push_back(copy);
        }
        // The two caps face opposite ways.
        if (endCap)
            AddTriangleIndices(m + 2, m + 1, m);
        else
            AddTriangleIndices(m, m + 1, m + 2);
    }
}

void LineGenerator::Upload() {
    if (_vertices.size() > kMaxUInt16Vertices) _mesh->SetIndexFormat(eng::IndexFormat::UInt32);
    _mesh->AssignVertices(_vertices);
    _meshIndices.assign(_indices.begin(), _indices.end());
    _mesh->SetIndices(_meshIndices);
    _mesh->RecalculateNormalsInPlace();
    if (auto* filter = GetComponent<eng::MeshFilter>()) filter->SetSharedMesh(_mesh);
    if (auto* collider = GetComponent<eng::MeshCollider>()) collider->sharedMesh = _mesh;
    // Called last, when the filter and the collider already have the new mesh.
    _meshGenerated(_mesh);
}

// Passes the children's positions, in child order, through three optional stages: resample,
// spline, resample again. A stage that is switched off copies its input, so the result is always
// in the last list. The returned pointer refers to that member and its contents change with the
// next call. Fewer than two children give nullptr.
const std::vector<Vector3>* LineGenerator::GetPoints() {
    _rawPoints.clear();
    _resamplePoints.clear();
    _splinePoints.clear();
    _resampleSplinePoints.clear();
    const eng::Transform* t = transform();
    if (!t) return nullptr;
    for (size_t i = 0; i < t->childCount(); ++i) _rawPoints.push_back(t->GetChild(i)->position());
    if (_rawPoints.size() < 2) return nullptr;

    if (_useResample)
        LineUtil::Resample(_rawPoints, _resampleDistance, _resamplePoints);
    else
        _resamplePoints = _rawPoints;
    if (_useSpline)
        LineUtil::BSpline(_resamplePoints, _splineDiv, 2, false, _splinePoints);
    else
        _splinePoints = _resamplePoints;
    if (_useResampleSpline)
        LineUtil::Resample(_splinePoints, _resampleSplineDistance, _resampleSplinePoints);
    else
        _resampleSplinePoints = _splinePoints;
    return &_resampleSplinePoints;
}

// Closes the polygon into a ring. For four vertices the plain ring is 0 1 2 3 0, with the first
// repeated at the seam; the split ring is 0 1 1 2 2 3 3 0, where each side has its own pair and
// neighbouring sides share no vertex.
const std::vector<Vector3>& LineGenerator::GetTubeVertices() {
    _calculatedTubeVertices.clear();
    const size_t n = _tubeVertices.size();
    if (n == 0) return _calculatedTubeVertices;
    if (_splitVertex) {
        for (size_t k = 0; k < n; ++k) {
            _calculatedTubeVertices.push_back(_tubeVertices[k]);
            _calculatedTubeVertices.push_back(_tubeVertices[(k + 1) % n]);
        }
    } else {
        for (size_t k = 0; k <= n; ++k) _calculatedTubeVertices.push_back(_tubeVertices[k % n]);
    }
    return _calculatedTubeVertices;
}

std::vector<int> LineGenerator::GetGapIndices() const {
    std::vector<int> out;
    FillGapIndices(out);
    return out;
}

void LineGenerator::FillGapIndices(std::vector<int>& out) const {
    // Polygon vertex k sits at ring position 2k when every side has its own pair.
    out.assign(_gapIndices.begin(), _gapIndices.end());
    if (_splitVertex)
        for (int& g : out) g *= 2;
}

// Joins each ring to the next with two triangles per step along the ring. Three rings of 5
// vertices make 2 bands of 4 quads, or 48 indices. In a split ring every second step joins two
// copies of the same corner and gives triangles without area.
void LineGenerator::AddTubeIndices(int vertexStart, int vertexEnd, int tubeVertexCount) {
    if (tubeVertexCount <= 0) return;
    const int rings = (vertexEnd - vertexStart) / tubeVertexCount;
    for (int q = 0; q + 1 < rings; ++q) {
        const int b = vertexStart + q * tubeVertexCount;
        const int a = vertexStart + (q + 1) * tubeVertexCount;
        for (int k = 0; k + 1 < tubeVertexCount; ++k) {
            AddTriangleIndices(b + k, a + k, a + k + 1);
            AddTriangleIndices(a + k + 1, b + k + 1, b + k);
        }
    }
}

void LineGenerator::AddTriangleIndices(int i0, int i1, int i2) {
    _indices.push_back(i0);
    _indices.push_back(i1);
    _indices.push_back(i2);
}

// Cuts the quad along the diagonal from i0 to i2; both halves keep the winding of the corner
// order.
void LineGenerator::AddQuadIndices(int i0, int i1, int i2, int i3) {
    AddTriangleIndices(i0, i1, i2);
    AddTriangleIndices(i2, i3, i0);
}

// Only warns and changes no setting. Each problem has its own bit in _reported, so one warning
// does not silence another.
void LineGenerator::CheckSettings() {
    auto where = [this] {
        return std::string("[LineGenerator.Generate] \"") + (sceneObject() ? sceneObject()->Path() : std::string()) +
               "\": ";
    };
    const size_t n = _tubeVertices.size();
    Note(_reported, NoSection, n == 0, [&] { return where() + "_tubeVertices is empty; the tube needs a cross-section"; });

    // Must agree with the ring length that GetTubeVertices produces. In the plain ring an index
    // equal to n is accepted too, as it is the repeated first vertex.
    const int ringSize = static_cast<int>(_splitVertex ? 2 * n : n + 1);
    int badCap = 0;
    bool hasBadCap = false;
    const size_t whole = _gapIndices.size() / 3 * 3;  // a trailing incomplete triple is not used
    for (size_t j = 0; j < whole && !hasBadCap; ++j) {
        const int g = _gapIndices[j];
        // Doubled in 64 bits, since a very large index would overflow an int.
        const long long pos = _splitVertex ? 2LL * g : g;
        // Without a cross-section every index would count as bad, and that case already has its
        // own warning.
        if (n > 0 && (pos < 0 || pos >= ringSize)) {
            hasBadCap = true;
            badCap = g;
        }
    }
    Note(_reported, BadCapIndex, hasBadCap, [&] {
        return where() + "_gapIndices entry " + std::to_string(badCap) + " is not one of the " + std::to_string(n) +
               " _tubeVertices; its cap triangle is left out";
    });
    Note(_reported, BadResampleDistance, _useResample && !Positive(_resampleDistance), [&] {
        return where() + "_resampleDistance must be above 0 (is " + std::to_string(_resampleDistance) +
               "); the tube is empty";
    });
    Note(_reported, BadSplineDiv, _useSpline && _splineDiv <= 0, [&] {
        return where() + "_splineDiv must be above 0 (is " + std::to_string(_splineDiv) + "); the tube is empty";
    });
    Note(_reported, BadResampleSplineDistance, _useResampleSpline && !Positive(_resampleSplineDistance), [&] {
        return where() + "_resampleSplineDistance must be above 0 (is " + std::to_string(_resampleSplineDistance) +
               "); the tube is empty";
    });
}

ENG_COMPONENT(LineGenerator, "LineGenerator") {
    r.Field("_tubeVertices", &LineGenerator::_tubeVertices)
        .Field("_gapIndices", &LineGenerator::_gapIndices)
        .Field("_splitVertex", &LineGenerator::_splitVertex)
        .Field("_gap", &LineGenerator::_gap)
        .Field("_useResample", &LineGenerator::_useResample)
        .Field("_resampleDistance", &LineGenerator::_resampleDistance)
        .Field("_useSpline", &LineGenerator::_useSpline)
        .Field("_splineDiv", &LineGenerator::_splineDiv)
        .Field("_useResampleSpline", &LineGenerator::_useResampleSpline)
        .Field("_resampleSplineDistance", &LineGenerator::_resampleSplineDistance)
        .Field("_update", &LineGenerator::_update);
}
