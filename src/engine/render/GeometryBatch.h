// eng::GeometryBatch: collects coloured, optionally textured triangles in target pixels and hands
// them to SDL_RenderGeometry in as few calls as possible (one per run of the same texture). Narrow
// header: only drawing code includes it (it brings in SDL).
#pragma once
#include <SDL.h>

#include <vector>

#include "engine/math/Color.h"

namespace eng {

class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* renderer) : _renderer(renderer) {}
    // Flushes and starts over as if new (counts, texture, blending, colour override), keeping the
    // buffers' room: one batch reused frame after frame allocates nothing.
    void Reset() {
        Flush();
        _texture = nullptr;
        _blend = true;
        _override = false;
        _drawCalls = _triangles = 0;
    }
    ~GeometryBatch() { Flush(); }
    GeometryBatch(const GeometryBatch&) = delete;
    GeometryBatch& operator=(const GeometryBatch&) = delete;

    // Starts a shape drawn with `texture` (nullptr: plain colour); flushes when the texture or the
    // blending changes. Opaque shapes should say so: the software renderer fills unblended
    // triangles directly but blends each blended one through a scratch image, which costs far more.
    void Use(SDL_Texture* texture, bool blend = true) {
        if (texture != _texture || blend != _blend) {
            Flush();
            _texture = texture;
            _blend = blend;
        }
    }
    static bool Opaque(SDL_Color c) { return c.a == 255; }
    // Every vertex takes this colour (keeping its own alpha): silhouettes for the shadow pass.
    void OverrideColor(bool on, SDL_Color c = {0, 0, 0, 255}) {
        _override = on;
        _overrideColor = c;
    }
    // Index of the new vertex, for Triangle().
    int Vertex(float x, float y, SDL_Color c, float u = 0.0f, float v = 0.0f) {
        if (_override) c = {_overrideColor.r, _overrideColor.g, _overrideColor.b, c.a};
        _vertices.push_back({{x, y}, c, {u, v}});
        return static_cast<int>(_vertices.size()) - 1;
    }
    void Triangle(int a, int b, int c) {
        _indices.push_back(a);
        _indices.push_back(b);
        _indices.push_back(c);
    }
    const SDL_Vertex& VertexAt(int i) const { return _vertices[static_cast<size_t>(i)]; }
    // The vertex count so far (index of the next vertex).
    int next() const { return static_cast<int>(_vertices.size()); }
    void Flush();
    // Fills pixel rectangles with one colour, in order with the triangles before them.
    void FillRects(const std::vector<SDL_Rect>& rects, SDL_Color c);
    // Copies `texture` tinted by `c` into the axis-aligned `dst` (after what is queued), blended.
    // The software renderer blits such a copy far faster than it rasterizes two blended triangles.
    void CopyRect(SDL_Texture* texture, const SDL_FRect& dst, SDL_Color c, SDL_RendererFlip flip);

    int drawCalls() const { return _drawCalls; }
    int triangles() const { return _triangles; }

    static SDL_Color ToSdl(Color c) { return {c.Byte(0), c.Byte(1), c.Byte(2), c.Byte(3)}; }

private:
    SDL_Renderer* _renderer;
    SDL_Texture* _texture = nullptr;
    bool _blend = true;
    bool _override = false;
    SDL_Color _overrideColor{0, 0, 0, 255};
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    int _drawCalls = 0;
    int _triangles = 0;
};

}  // namespace eng
