#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/DrawContext.h"

namespace eng {

Vector3 LineRenderer::SortPoint() const {
    if (positions.empty()) return transform()->position();
    Vector3 sum;
    for (auto& p : positions) sum += p;
    sum /= static_cast<float>(positions.size());
    return useWorldSpace ? sum : transform()->TransformPoint(sum);
}

void LineRenderer::Draw(DrawContext& ctx) {
    const size_t n = positions.size();
    if (n < 2) return;
    _x.resize(n);
    _y.resize(n);
    _w.resize(n);
    _t.resize(n);
    // Project, and measure the length so width and colour follow the distance along the line.
    float total = 0;
    for (size_t i = 0; i < n; ++i) {
        float depth = 0;
        if (!ctx.ProjectLocal(positions[i], _x[i], _y[i], &depth)) return;
        _w[i] = ctx.view.PixelsPerUnitAt(depth);  // width factor, finished below
        if (i > 0) total += Vector3::Distance(positions[i], positions[i - 1]);
        _t[i] = total;
    }
    for (size_t i = 0; i < n; ++i) {
        float t = total > 1e-9f ? _t[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
        _t[i] = t;
        _w[i] *= Mathf::LerpUnclamped(startWidth, endWidth, t) * 0.5f;  // half width in pixels
    }
    const Color mat = MaterialColor();
    auto colourAt = [&](float t) { return GeometryBatch::ToSdl(Color::Lerp(startColor, endColor, t) * mat); };

    ctx.batch.Use(nullptr, !GeometryBatch::Opaque(colourAt(0)) || !GeometryBatch::Opaque(colourAt(1)));
    const bool closed = loop && n > 2;
    int first = ctx.batch.next();
    for (size_t i = 0; i < n; ++i) {
        // Mitred normal between the neighbouring segments (an end uses its one segment).
        size_t ip = i > 0 ? i - 1 : (closed ? n - 1 : i);
        size_t in = i + 1 < n ? i + 1 : (closed ? 0 : i);
        float dx0 = _x[i] - _x[ip], dy0 = _y[i] - _y[ip];
        float dx1 = _x[in] - _x[i], dy1 = _y[in] - _y[i];
        float l0 = std::sqrt(dx0 * dx0 + dy0 * dy0), l1 = std::sqrt(dx1 * dx1 + dy1 * dy1);
        if (l0 > 1e-6f) { dx0 /= l0; dy0 /= l0; }
        if (l1 > 1e-6f) { dx1 /= l1; dy1 /= l1; }
        if (l0 <= 1e-6f) { dx0 = dx1; dy0 = dy1; }
        if (l1 <= 1e-6f) { dx1 = dx0; dy1 = dy0; }
        float tx = dx0 + dx1, ty = dy0 + dy1;
        float tl = std::sqrt(tx * tx + ty * ty);
        if (tl < 1e-6f) { tx = dx1; ty = dy1; tl = 1; }
        tx /= tl;
        ty /= tl;
        float nx = -ty, ny = tx;
        float cosHalf = std::fabs(nx * -dy1 + ny * dx1);
        float len = _w[i] / std::max(cosHalf, 0.5f);  // cap the miter at twice the half width
        SDL_Color c = colourAt(_t[i]);
        ctx.batch.Vertex(_x[i] + nx * len, _y[i] + ny * len, c);
        ctx.batch.Vertex(_x[i] - nx * len, _y[i] - ny * len, c);
    }
    const size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        int a = first + static_cast<int>(2 * i), b = first + static_cast<int>(2 * ((i + 1) % n));
        ctx.batch.Triangle(a, b, b + 1);
        ctx.batch.Triangle(a, b + 1, a + 1);
    }
    if (numCapVertices > 0 && !closed) {
        // Half discs at both ends, facing away from the line, fanned from one of the strip's own end
        // vertices so the seam is a whole shared edge (a vertex in the middle of an edge would leave
        // pinholes along it).
        for (int end = 0; end < 2; ++end) {
            size_t i = end == 0 ? 0 : n - 1, j = end == 0 ? 1 : n - 2;
            float dx = _x[i] - _x[j], dy = _y[i] - _y[j];
            if (dx * dx + dy * dy < 1e-12f) continue;
            const int a = first + static_cast<int>(2 * i), b = a + 1;
            const SDL_Vertex& va = ctx.batch.VertexAt(a);
            float from = std::atan2(va.position.y - _y[i], va.position.x - _x[i]);
            float out = std::atan2(dy, dx);
            // Sweep half a turn from a to b through the outward direction.
            float sweep = std::sin(out - from) >= 0 ? Mathf::PI : -Mathf::PI;
            SDL_Color c = colourAt(_t[i]);
            int steps = numCapVertices + 1, prev = -1;
            for (int k = 1; k < steps; ++k) {
                float ang = from + sweep * static_cast<float>(k) / static_cast<float>(steps);
                int v = ctx.batch.Vertex(_x[i] + std::cos(ang) * _w[i], _y[i] + std::sin(ang) * _w[i], c);
                if (prev >= 0) ctx.batch.Triangle(a, prev, v);
                prev = v;
            }
            if (prev >= 0) ctx.batch.Triangle(a, prev, b);
        }
    }
}

}  // namespace eng

ENG_COMPONENT(eng::LineRenderer, "LineRenderer") {
    using eng::LineRenderer;
    r.Field("positions", &LineRenderer::positions)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("numCapVertices", &LineRenderer::numCapVertices)
        .Field<int>("sortingOrder", &LineRenderer::sortingOrder)
        .Field<bool>("castShadows", &LineRenderer::castShadows)
        .Field<eng::ResourcePath>("material", &LineRenderer::materialPath);
}
