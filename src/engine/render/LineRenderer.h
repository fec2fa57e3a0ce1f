// eng::LineRenderer: a polyline of `positions` drawn as a flat strip facing the camera, its width
// going from `startWidth` to `endWidth` (world units) and its colour from `startColor` to
// `endColor` along its length, both multiplied by the material's "_Color" — so a material shared
// by several lines recolours all of them. Points are world positions unless `useWorldSpace` is
// off (then they are local to the object). Corners are mitred; `numCapVertices` rounds the ends.
#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace eng {

class LineRenderer final : public Renderer {
public:
    std::vector<Vector3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;
    bool loop = false;
    int numCapVertices = 0;

    int positionCount() const { return static_cast<int>(positions.size()); }
    // New points are placed at the origin, as the engine's line does.
    void SetPositionCount(int n) { positions.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
    void SetPosition(int i, Vector3 p) {
        if (i >= 0 && i < positionCount()) positions[static_cast<size_t>(i)] = p;
    }
    Vector3 GetPosition(int i) const { return i >= 0 && i < positionCount() ? positions[static_cast<size_t>(i)] : Vector3{}; }
    void SetPositions(std::vector<Vector3> p) { positions = std::move(p); }

    void Draw(DrawContext& ctx) override;
    Vector3 SortPoint() const override;
    bool WorldSpace() const override { return useWorldSpace; }

private:
    std::vector<float> _x, _y, _w, _t;
};

}  // namespace eng
