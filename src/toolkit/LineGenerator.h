// LineGenerator: turns the world positions of its children, in child order, into a closed tube mesh
// for the MeshFilter on its object. The polyline is resampled to even spacing, smoothed with a
// quadratic B-spline and resampled again (each stage can be switched off), then the cross-section
// `_tubeVertices` is swept along it with mitred joints and both ends are closed with caps.
//
// The points are world positions used as mesh coordinates as they are, so the generator's own
// object normally sits at the origin. The mesh and every working list are kept between generations:
// regenerating every frame (`_update`) allocates nothing once the lists have grown.
//
// A MeshCollider on the object gets the same mesh as its shared mesh (the 3D world rebuilds the
// shape when the mesh changes); `meshGenerated()` is raised with the finished mesh after every
// generation for anything else that needs it.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector3.h"

namespace eng {
class Mesh;
}

class LineGenerator final : public eng::Component {
public:
    // Settings, named as content stores them.
    std::vector<eng::Vector3> _tubeVertices{{-1, 1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, -1, 0}};  // x right, y up
    std::vector<int> _gapIndices{0, 1, 2, 2, 3, 0};  // cap triangles over _tubeVertices
    bool _splitVertex = true;  // every side gets its own vertex pair (hard edges)
    bool _gap = true;          // close both ends
    bool _useResample = true;
    float _resampleDistance = 1.0f;
    bool _useSpline = true;
    int _splineDiv = 20;
    bool _useResampleSpline = true;
    float _resampleSplineDistance = 1.0f;
    bool _update = false;  // regenerate every frame

    // Adds the MeshFilter and MeshRenderer the tube needs when the object has none.
    void Awake() override;
    void Update() override;

    // Rebuilds the mesh. Fewer than two points (or settings that leave none) give an empty mesh.
    void Generate();
    // Runs the point pipeline; nullptr when the object has fewer than 2 children.
    const std::vector<eng::Vector3>* GetPoints();
    // The ring swept along the tube: 2N vertices with _splitVertex, else N + 1 (the first repeated).
    const std::vector<eng::Vector3>& GetTubeVertices();
    // The cap triples of _gapIndices as positions in the ring (a new list).
    std::vector<int> GetGapIndices() const;

    // Triangles between each pair of consecutive rings of tubeVertexCount vertices in
    // [vertexStart, vertexEnd); the ring closes through its own repeated vertices.
    void AddTubeIndices(int vertexStart, int vertexEnd, int tubeVertexCount);
    void AddTriangleIndices(int i0, int i1, int i2);
    void AddQuadIndices(int i0, int i1, int i2, int i3);

    // The generated mesh (null before the first generation).
    const std::shared_ptr<eng::Mesh>& mesh() const { return _mesh; }
    const std::vector<eng::Vector3>& vertices() const { return _vertices; }
    const std::vector<int>& indices() const { return _indices; }
    eng::Signal<const std::shared_ptr<eng::Mesh>&>& meshGenerated() { return _meshGenerated; }

private:
    enum Problem : uint32_t {
        NoSection = 1u << 0,
        BadCapIndex = 1u << 1,
        BadResampleDistance = 1u << 2,
        BadSplineDiv = 1u << 3,
        BadResampleSplineDistance = 1u << 4,
    };
    void CheckSettings();
    void FillGapIndices(std::vector<int>& out) const;
    void AddRing(eng::Vector3 point, eng::Vector3 previous, eng::Vector3 normal, int ringSize);
    void AddCap(const std::vector<int>& caps, int ringStart, int ringSize, bool endCap);
    void Upload();

    std::shared_ptr<eng::Mesh> _mesh;
    std::vector<eng::Vector3> _vertices;
    std::vector<int> _indices;
    std::vector<uint32_t> _meshIndices;  // _indices as the mesh stores them
    std::vector<eng::Vector3> _calculatedTubeVertices;
    std::vector<int> _ringGapIndices;
    std::vector<eng::Vector3> _rawPoints, _resamplePoints, _splinePoints, _resampleSplinePoints;
    eng::Signal<const std::shared_ptr<eng::Mesh>&> _meshGenerated;
    uint32_t _reported = 0;
};
