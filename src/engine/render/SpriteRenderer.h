// eng::SpriteRenderer: draws a flat picture on its object's x/y plane — a procedural shape (circle,
// box, rounded box, capsule, polygon) filled with `color` and edged with `outlineColor`, or a PNG
// sprite tinted by `color`. Shapes are `size` world units (1 x 1 when zero) centred on the object;
// a sprite is its pixel size / `pixelsPerUnit` unless `size` is set. The material's "_Color"
// multiplies every colour; a material "_MainTex" is shown when the renderer has no sprite of its
// own; a material with "_WaterTex" shows the water effect of that image (see WaterEffect.h).
#pragma once
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/math/Vector2.h"

struct SDL_Color;

namespace eng {

class Texture;
class WaterEffect;

enum class SpriteShape { Sprite = 0, Circle = 1, Box = 2, RoundedBox = 3, Capsule = 4, Polygon = 5 };

class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer();
    ~SpriteRenderer() override;

    SpriteShape shape = SpriteShape::Sprite;
    ResourcePath sprite;             // PNG resource path, for SpriteShape::Sprite
    Color color = Color::white();
    Color outlineColor = Color::black();
    float outlineWidth = 0.0f;       // world units inside the edge; 0: no outline
    Vector2 size;                    // world units; zero: natural size
    float cornerRadius = 0.2f;       // RoundedBox
    std::vector<Vector2> points;     // Polygon, local units, either winding
    float pixelsPerUnit = 100.0f;
    bool flipX = false;
    bool flipY = false;

    // Shows `t` instead of the sprite resource (a texture made at run time).
    void SetTexture(std::shared_ptr<Texture> t) { _texture = std::move(t); _loadedPath.clear(); }
    // The texture drawn for SpriteShape::Sprite (loaded on first use), or null.
    std::shared_ptr<Texture> texture();
    // World-unit size drawn before the object's scale.
    Vector2 DrawSize();

    void Draw(DrawContext& ctx) override;

private:
    // The shapes, drawn in phases: the outline (false: nothing to draw), then pixel runs on the
    // software renderer or the fill's and the ring's triangles on the others.
    void DrawShape(DrawContext& ctx, Color tint);
    bool BuildOutline(int segments);
    void FillRuns(DrawContext& ctx, bool ring, const SDL_Color& fill, const SDL_Color& outline);
    void FillTriangles(DrawContext& ctx, bool ring, bool convex, const SDL_Color& fill);
    void RingTriangles(DrawContext& ctx, const SDL_Color& outline);
    void DrawTextured(DrawContext& ctx, Texture& tex, Color tint);

    std::shared_ptr<Texture> _texture;
    std::unique_ptr<WaterEffect> _water;  // made when the material first asks for it
    std::string _loadedPath;  // the sprite path _texture was loaded from
    std::vector<Vector2> _outline, _inner;
    std::vector<int> _tris;
    bool _warned = false;
    std::vector<float> _px[4];
    struct Runs;                   // pixel runs of the software path, reused between frames
    std::unique_ptr<Runs> _runs;  // projected outline and inner points, reused between frames
};

}  // namespace eng
