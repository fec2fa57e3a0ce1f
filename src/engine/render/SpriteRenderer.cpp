/*
 * Draws one renderer per Draw call, as a textured quad for the Sprite shape or as a filled outline
 * with an optional ring for the others. A shape passes through fixed phases: BuildOutline fills
 * _outline in local units, the inset gives _inner, and both are projected into _px (0 and 1 are
 * outer x and y, 2 and 3 inner x and y). FillRuns, or FillTriangles followed by RingTriangles,
 * then read those arrays, so they are valid only after the earlier phases of the same draw. The
 * arrays are members so that their memory is reused from draw to draw.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"
#include "engine/render/RenderResources.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScanlineFill.h"
#include "engine/render/ShapeOutline.h"
#include "engine/render/Texture.h"
#include "engine/render/WaterEffect.h"

namespace eng {

// Defined here so the header needs neither the scanline types nor SDL_Rect.
struct SpriteRenderer::Runs {
    std::vector<ScanlineFill::Row> outer, inner;
    std::vector<SDL_Rect> ring, fill;
};

// Constructor and destructor are defaulted here, not in the header, because the unique_ptr members
// can only be destroyed where Runs and WaterEffect are complete types.
SpriteRenderer::SpriteRenderer() = default;
SpriteRenderer::~SpriteRenderer() = default;

std::shared_ptr<Texture> SpriteRenderer::texture() {
    // _loadedPath is set before the load, so a path is loaded once and not again until it changes,
    // whatever the load returned. With an empty path, _texture stays as it is, which keeps a
    // texture given through SetTexture.
    if (!sprite.empty() && sprite.path != _loadedPath) {
        _loadedPath = sprite.path;
        _texture = LoadTextureOrPlaceholder(ResourcesOf(*this), sprite.path, sceneObject() ? sceneObject()->Path() : "SpriteRenderer");
    }
    if (_texture) return _texture;
    auto m = sharedMaterial();
    return m ? m->mainTexture() : nullptr;
}

// One non-zero component is enough for `size` to be used as it stands, so {2, 0} is a flat size
// and not a request for the natural one.
Vector2 SpriteRenderer::DrawSize() {
    if (size.x != 0.0f || size.y != 0.0f) return size;
    if (shape == SpriteShape::Sprite) {
        auto t = texture();
        float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
        // A 200 x 100 pixel sprite at 100 pixels per unit is 2 x 1 units. A texture that comes
        // only from the material does not set the size; it is stretched over the 1 x 1 default.
        if (t && (!sprite.empty() || _texture)) return {t->width() / ppu, t->height() / ppu};
    }
    return {1.0f, 1.0f};
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    Color tint = color * MaterialColor();
    if (shape == SpriteShape::Sprite) {
        auto t = texture();
        if (!t) {
            auto m = sharedMaterial();
            // Water is tried only when neither a sprite nor the material's main texture is there.
            // The frame number lets the effect tell a new frame from a repeated draw.
            if (m && m->HasTexture("_WaterTex")) {
                if (!_water) _water = std::make_unique<WaterEffect>();
                t = _water->Apply(ctx.system, *m, engine().frameCount());
            }
        }
        if (!t) return;  // nothing to show, as with an empty sprite slot
        DrawTextured(ctx, *t, tint);
        return;
    }
    DrawShape(ctx, tint);
}

namespace {
// An unrotated picture (corners 0..3 = bottom-left, bottom-right, top-right, top-left of the local
// quad) as one blit; false when the projected quad is turned or skewed.
bool CopyAligned(DrawContext& ctx, SDL_Texture* gpu, const float* px, const float* py, SDL_Color c, bool flipX,
                 bool flipY) {
    // Tolerance in target pixels, not world units.
    constexpr float kEps = 0.01f;
    auto same = [](float a, float b) { return std::fabs(a - b) < kEps; };
    // The left and right edges must be vertical and the bottom and top edges horizontal. A quarter
    // turn fails this too and goes through the triangles.
    if (!same(px[0], px[3]) || !same(px[1], px[2]) || !same(py[0], py[1]) || !same(py[2], py[3])) return false;
    float x0 = std::min(px[0], px[1]), x1 = std::max(px[0], px[1]);
    float y0 = std::min(py[0], py[3]), y1 = std::max(py[0], py[3]);
    // True means handled: the caller must not fall back to triangles for a quad with no area.
    if (x1 - x0 < kEps || y1 - y0 < kEps) return true;  // nothing to draw
    int flip = SDL_FLIP_NONE;
    if (px[1] < px[0]) flip |= SDL_FLIP_HORIZONTAL;  // mirrored by the transform
    if (py[3] > py[0]) flip |= SDL_FLIP_VERTICAL;    // the local top is drawn lower on the target
    // The flags are toggled, not set, so flipX on a sprite already mirrored by its transform
    // cancels out and shows the picture unmirrored.
    if (flipX) flip ^= SDL_FLIP_HORIZONTAL;
    if (flipY) flip ^= SDL_FLIP_VERTICAL;
    ctx.batch.CopyRect(gpu, SDL_FRect{x0, y0, x1 - x0, y1 - y0}, c, static_cast<SDL_RendererFlip>(flip));
    return true;
}
}  // namespace

void SpriteRenderer::DrawTextured(DrawContext& ctx, Texture& tex, Color tint) {
    SDL_Texture* gpu = ctx.system.TextureOf(tex);
    if (!gpu) return;
    Vector2 s = DrawSize();
    float hx = s.x * 0.5f, hy = s.y * 0.5f;
    float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0;
    float v0 = flipY ? 0.0f : 1.0f, v1 = 1.0f - v0;  // texture rows run from the top
    const Vector3 corners[4] = {{-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}, {-hx, hy, 0}};
    const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
    SDL_Color c = GeometryBatch::ToSdl(tint);
    float px[4], py[4];
    // One corner that cannot be projected drops the whole picture; nothing has been added to the
    // batch yet.
    for (int i = 0; i < 4; ++i)
        if (!ctx.ProjectLocal(corners[i], px[i], py[i])) return;
    if (ctx.software && CopyAligned(ctx, gpu, px, py, c, flipX, flipY)) return;
    ctx.batch.Use(gpu);
    // Taken before the vertices are added, so b is the index of corner 0 and b + 2 the opposite
    // corner, the diagonal both triangles share.
    int b = ctx.batch.next();
    for (int i = 0; i < 4; ++i) ctx.batch.Vertex(px[i], py[i], c, us[i], vs[i]);
    ctx.batch.Triangle(b, b + 1, b + 2);
    ctx.batch.Triangle(b, b + 2, b + 3);
}

namespace {
// Enough segments that a circle of size `s` looks round at its on-screen size, few when it is small.
int SegmentsFor(const DrawContext& ctx, Vector2 s) {
    // The object's origin stands for the whole shape: its depth gives the pixels per unit, and the
    // longer side gives the radius rpx in pixels.
    Vector3 centre = ctx.localToCamera.MultiplyPoint3x4({0, 0, 0});
    float scale = ctx.localToCamera.GetColumn3(0).Magnitude();
    float rpx = std::max(std::fabs(s.x), std::fabs(s.y)) * 0.5f * scale * ctx.view.PixelsPerUnitAt(centre.z);
    // Fewest points that keep the outline within a third of a pixel of the true curve: the software
    // rasteriser's cost grows with every fan triangle.
    float step = rpx > 0.5f ? std::acos(std::clamp(1.0f - 0.35f / rpx, -1.0f, 1.0f)) : Mathf::PI;
    // A chord spanning the angle 2 x step strays r x (1 - cos(step)) from its arc, and setting
    // that to 0.35 pixels gives the step above. For rpx = 100, step is about 0.084 and pi / step
    // about 37.5, so 38 points. The clamp gives tiny shapes 12 points and stops growth at 128,
    // reached at a radius of roughly 1160 pixels.
    return std::clamp(static_cast<int>(std::ceil(Mathf::PI / std::max(step, 1e-3f))), 12, 128);
}
}  // namespace

void SpriteRenderer::DrawShape(DrawContext& ctx, Color tint) {
    if (!BuildOutline(SegmentsFor(ctx, DrawSize()))) return;
    const bool ring = outlineWidth > 0.0f && outlineColor.a > 0.0f;
    // Only Polygon takes its points from the user, so only it may be concave. A concave outline
    // needs ear clipping and cannot use the scanline fill, even on the software renderer.
    const bool convex = shape != SpriteShape::Polygon;
    if (ring) ShapeOutline::Inset(_outline, outlineWidth, _inner);

    // Inset yields one inner point per outer point, so a single index i pairs them in every later
    // phase.
    const size_t n = _outline.size();
    for (auto& v : _px) v.resize(n);
    for (size_t i = 0; i < n; ++i) {
        if (!ctx.ProjectLocal(_outline[i], _px[0][i], _px[1][i])) return;
        if (ring && !ctx.ProjectLocal(_inner[i], _px[2][i], _px[3][i])) return;
    }

    SDL_Color fc = GeometryBatch::ToSdl(tint);
    SDL_Color oc = GeometryBatch::ToSdl(outlineColor * MaterialColor());
    if (convex && ctx.software) {
        FillRuns(ctx, ring, fc, oc);
        return;
    }
    // The fill goes first: a polygon's fill covers the whole outline, and the ring has to be
    // painted over its edge. A fully transparent fill is skipped while the ring is still drawn.
    if (fc.a > 0) FillTriangles(ctx, ring, convex, fc);
    if (ring) RingTriangles(ctx, oc);
}

bool SpriteRenderer::BuildOutline(int segments) {
    const Vector2 s = DrawSize();
    switch (shape) {
        case SpriteShape::Circle: ShapeOutline::Ellipse(s, segments, _outline); break;
        case SpriteShape::Box: ShapeOutline::Box(s, _outline); break;
        case SpriteShape::RoundedBox: ShapeOutline::RoundedBox(s, cornerRadius, segments, _outline); break;
        case SpriteShape::Capsule: ShapeOutline::Capsule(s, segments, _outline); break;
        // A copy, because the winding step below may reverse the list and `points` must keep the
        // user's order.
        case SpriteShape::Polygon: _outline = points; break;
        case SpriteShape::Sprite: return false;
    }
    // Rejects outlines that enclose no area, such as points on one line or a size with a zero
    // side. The size test comes first, so shorter lists never reach the area computation. Other
    // shapes fail silently; only a Polygon warns.
    if (_outline.size() < 3 || ShapeOutline::MakeCounterClockwise(_outline) <= 1e-12f) {
        if (shape == SpriteShape::Polygon && !_warned) {
            _warned = true;  // once: the content is wrong, not this frame
            Log::Warning("[SpriteRenderer] " + sceneObject()->Path() + ": a Polygon needs at least 3 points around an area, has " +
                         std::to_string(points.size()));
        }
        return false;
    }
    return true;
}

void SpriteRenderer::FillRuns(DrawContext& ctx, bool ring, const SDL_Color& fc, const SDL_Color& oc) {
    // Pixel runs: the fill and its ring share the inner outline's edges exactly.
    const size_t n = _outline.size();
    auto& ox = _px[0]; auto& oy = _px[1]; auto& ix = _px[2]; auto& iy = _px[3];
    if (!_runs) _runs = std::make_unique<Runs>();
    Runs& r = *_runs;
    ScanlineFill::Convex(ox.data(), oy.data(), static_cast<int>(n), ctx.view.width, ctx.view.height, r.outer);
    // The rectangles outlive the draw, so the previous shape's must go before new ones are
    // gathered.
    r.ring.clear();
    r.fill.clear();
    if (ring) {
        ScanlineFill::Convex(ix.data(), iy.data(), static_cast<int>(n), ctx.view.width, ctx.view.height, r.inner);
        // Both lists come from the same inner rows, so the fill ends exactly where the ring starts
        // and a translucent colour is not blended twice along the seam.
        ScanlineFill::Ring(r.outer, r.inner, &r.ring, &r.fill);
    } else {
        ScanlineFill::Runs(r.outer, r.fill);
    }
    if (fc.a > 0) ctx.batch.FillRects(r.fill, fc);
    if (ring) ctx.batch.FillRects(r.ring, oc);
}

void SpriteRenderer::FillTriangles(DrawContext& ctx, bool ring, bool convex, const SDL_Color& fc) {
    const size_t n = _outline.size();
    auto& ox = _px[0]; auto& oy = _px[1]; auto& ix = _px[2]; auto& iy = _px[3];
    // With a ring, a convex fill stops at the inner outline. A polygon is filled to its outer edge
    // instead.
    const std::vector<Vector2>& fill = ring && convex ? _inner : _outline;
    ctx.batch.Use(nullptr, !GeometryBatch::Opaque(fc));
    const std::vector<float>& fx = ring && convex ? ix : ox;
    const std::vector<float>& fy = ring && convex ? iy : oy;
    int b = ctx.batch.next();
    for (size_t i = 0; i < n; ++i) ctx.batch.Vertex(fx[i], fy[i], fc);
    // The mean of the corners lies inside any convex outline, so every fan triangle stays within
    // it. Up to four points, a fan from corner 0 does with n - 2 triangles: two for a box instead
    // of four.
    if (convex && n > 4) {
        // Fan from the centre: short triangles have smaller bounding boxes than long slivers.
        float cx = 0, cy = 0;
        for (size_t i = 0; i < n; ++i) {
            cx += fx[i];
            cy += fy[i];
        }
        int c = ctx.batch.Vertex(cx / static_cast<float>(n), cy / static_cast<float>(n), fc);
        for (size_t i = 0; i < n; ++i)
            ctx.batch.Triangle(c, b + static_cast<int>(i), b + static_cast<int>((i + 1) % n));
    } else if (convex) {
        for (size_t i = 1; i + 1 < n; ++i) ctx.batch.Triangle(b, b + static_cast<int>(i), b + static_cast<int>(i) + 1);
    } else {
        // Triangulated in local units although the vertices are in pixels: the result is only
        // indices, and vertex b + i is the projection of point i.
        ShapeOutline::Triangulate(fill, _tris);
        for (size_t i = 0; i + 2 < _tris.size(); i += 3) ctx.batch.Triangle(b + _tris[i], b + _tris[i + 1], b + _tris[i + 2]);
    }
}

void SpriteRenderer::RingTriangles(DrawContext& ctx, const SDL_Color& oc) {
    const size_t n = _outline.size();
    auto& ox = _px[0]; auto& oy = _px[1]; auto& ix = _px[2]; auto& iy = _px[3];
    ctx.batch.Use(nullptr, !GeometryBatch::Opaque(oc));
    int b = ctx.batch.next();
    // Outer and inner points alternate: outer i is at b + 2i and inner i at b + 2i + 1.
    for (size_t i = 0; i < n; ++i) {
        ctx.batch.Vertex(ox[i], oy[i], oc);
        ctx.batch.Vertex(ix[i], iy[i], oc);
    }
    for (size_t i = 0; i < n; ++i) {
        // Each edge becomes a quad of two triangles, and the modulo closes the ring: with n = 4
        // and i = 3, a0 and a1 are b + 6 and b + 7, while c0 and c1 are b and b + 1.
        int a0 = b + static_cast<int>(2 * i), a1 = a0 + 1;
        int c0 = b + static_cast<int>(2 * ((i + 1) % n)), c1 = c0 + 1;
        ctx.batch.Triangle(a0, c0, c1);
        ctx.batch.Triangle(a0, c1, a1);
    }
}

}  // namespace eng

ENG_COMPONENT(eng::SpriteRenderer, "SpriteRenderer") {
    using eng::SpriteRenderer;
    // The numbers must match SpriteShape's values. The last three fields are inherited, so their
    // member pointers belong to the base class and the value type is spelled out.
    r.EnumField("shape", &SpriteRenderer::shape,
                {{"Sprite", 0}, {"Circle", 1}, {"Box", 2}, {"RoundedBox", 3}, {"Capsule", 4}, {"Polygon", 5}})
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("outlineColor", &SpriteRenderer::outlineColor)
        .Field("outlineWidth", &SpriteRenderer::outlineWidth)
        .Field("size", &SpriteRenderer::size)
        .Field("cornerRadius", &SpriteRenderer::cornerRadius)
        .Field("points", &SpriteRenderer::points)
        .Field("pixelsPerUnit", &SpriteRenderer::pixelsPerUnit)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field<int>("sortingOrder", &SpriteRenderer::sortingOrder)
        .Field<bool>("castShadows", &SpriteRenderer::castShadows)
        .Field<eng::ResourcePath>("material", &SpriteRenderer::materialPath);
}
