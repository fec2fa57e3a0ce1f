// Shapes and content registration of the five 2D collider types.
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CapsuleCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"

namespace eng {

namespace {
// Registers the fields inherited from Collider2D for whichever collider type T is, so the five
// registrations below add only their own. A new shared field belongs here.
template <class T>
void CommonFields(ComponentType<T>& r) {
    r.template Field<bool>("isTrigger", &T::isTrigger)
        .template Field<Vector2>("offset", &T::offset)
        .template Field<float>("density", &T::density)
        .template Field<float>("friction", &T::friction)
        .template Field<float>("bounciness", &T::bounciness);
}
}  // namespace

ENG_COMPONENT(BoxCollider2D, "BoxCollider2D") {
    CommonFields(r);
    r.Field("size", &BoxCollider2D::size);
}
ENG_COMPONENT(CircleCollider2D, "CircleCollider2D") {
    CommonFields(r);
    r.Field("radius", &CircleCollider2D::radius);
}
ENG_COMPONENT(PolygonCollider2D, "PolygonCollider2D") {
    CommonFields(r);
    r.Field("points", &PolygonCollider2D::points);
}
ENG_COMPONENT(EdgeCollider2D, "EdgeCollider2D") {
    CommonFields(r);
    r.Field("points", &EdgeCollider2D::points);
}
ENG_COMPONENT(CapsuleCollider2D, "CapsuleCollider2D") {
    CommonFields(r);
    // The numbers must match the values of CapsuleDirection2D, since the names are tied to the
    // enum through them.
    r.Field("size", &CapsuleCollider2D::size)
        .EnumField("direction", &CapsuleCollider2D::direction, {{"Vertical", 0}, {"Horizontal", 1}});
}

void BoxCollider2D::BuildShape(const ShapeFrame2D& f, std::vector<ShapePiece2D>& out) const {
    Vector2 h = size * 0.5f;
    ShapePiece2D p;
    p.kind = ShapePiece2D::Kind::Polygon;
    // Corners run counter-clockwise from the lower left before mapping: size (2, 1) with no offset
    // gives (-1, -0.5), (1, -0.5), (1, 0.5), (-1, 0.5). Mapping each corner lets the frame scale
    // and turn the box.
    p.points = {f.Map(offset + Vector2{-h.x, -h.y}), f.Map(offset + Vector2{h.x, -h.y}),
                f.Map(offset + Vector2{h.x, h.y}), f.Map(offset + Vector2{-h.x, h.y})};
    out.push_back(std::move(p));
}

void CircleCollider2D::BuildShape(const ShapeFrame2D& f, std::vector<ShapePiece2D>& out) const {
    ShapePiece2D p;
    p.kind = ShapePiece2D::Kind::Circle;
    p.points = {f.Map(offset)};
    // The radius is a length, not a point, so it takes a single scale factor and the circle stays
    // round under uneven scale.
    p.radius = radius * f.RadiusScale();
    out.push_back(std::move(p));
}

// Passes the outline on as one piece in its given order, with no check here on the number of
// points or on convexity.
void PolygonCollider2D::BuildShape(const ShapeFrame2D& f, std::vector<ShapePiece2D>& out) const {
    ShapePiece2D p;
    p.kind = ShapePiece2D::Kind::Polygon;
    for (Vector2 v : points) p.points.push_back(f.Map(offset + v));
    out.push_back(std::move(p));
}

void EdgeCollider2D::BuildShape(const ShapeFrame2D& f, std::vector<ShapePiece2D>& out) const {
    if (points.size() < 2) {
        out.push_back({ShapePiece2D::Kind::Edge, {}, 0.0f});  // reported as an edge without length
        return;
    }
    // Joins neighbouring points only, so n points make n - 1 edges and the chain is not closed.
    // Writing i + 1 on the left avoids unsigned wrap-around.
    for (size_t i = 0; i + 1 < points.size(); ++i)
        out.push_back({ShapePiece2D::Kind::Edge, {f.Map(offset + points[i]), f.Map(offset + points[i + 1])}, 0.0f});
}

void CapsuleCollider2D::BuildShape(const ShapeFrame2D& f, std::vector<ShapePiece2D>& out) const {
    // Built in the scaled frame so the ends stay round under non-uniform scale.
    float sx = f.ax.Magnitude(), sy = f.ay.Magnitude();
    // An axis scaled to zero has no direction to normalise, so a default unit axis avoids dividing
    // by zero.
    Vector2 ux = sx > 0 ? f.ax / sx : Vector2{1, 0};
    Vector2 uy = sy > 0 ? f.ay / sy : Vector2{0, 1};
    // The absolute value lets a negative size describe the same capsule as a positive one.
    float w = std::fabs(size.x) * sx, h = std::fabs(size.y) * sy;
    Vector2 c = f.Map(offset);
    bool vertical = direction == CapsuleDirection2D::Vertical;
    float len = vertical ? h : w, thick = vertical ? w : h;
    Vector2 along = vertical ? uy : ux, across = vertical ? ux : uy;
    float r = thick * 0.5f;
    // Distance from the centre to each end circle's centre. At unit scale the default size (0.5,
    // 1) gives r = 0.25 and half = 0.25, so the circles reach 0.5 each way, the full length of 1.
    float half = len * 0.5f - r;
    if (half <= 0.0f) {
        out.push_back({ShapePiece2D::Kind::Circle, {c}, r});  // as wide as the capsule
        return;
    }
    out.push_back({ShapePiece2D::Kind::Circle, {c + along * half}, r});
    out.push_back({ShapePiece2D::Kind::Circle, {c - along * half}, r});
    // The box spans only the stretch between the circle centres, at full thickness; the circles
    // supply the rounded ends.
    out.push_back({ShapePiece2D::Kind::Polygon,
                   {c - along * half - across * r, c + along * half - across * r, c + along * half + across * r,
                    c - along * half + across * r},
                   0.0f});
}

// Each ShapeInputs must list what its BuildShape reads from the collider. A field left out could
// change without the shape being rebuilt.
void BoxCollider2D::ShapeInputs(std::vector<float>& out) const {
    out.insert(out.end(), {offset.x, offset.y, size.x, size.y});
}

void CircleCollider2D::ShapeInputs(std::vector<float>& out) const {
    out.insert(out.end(), {offset.x, offset.y, radius});
}

void PolygonCollider2D::ShapeInputs(std::vector<float>& out) const {
    // The point count goes in ahead of the coordinates, so adding or removing a point changes the
    // inputs as surely as moving one.
    out.insert(out.end(), {offset.x, offset.y, static_cast<float>(points.size())});
    for (Vector2 v : points) out.insert(out.end(), {v.x, v.y});
}

void EdgeCollider2D::ShapeInputs(std::vector<float>& out) const {
    out.insert(out.end(), {offset.x, offset.y, static_cast<float>(points.size())});
    for (Vector2 v : points) out.insert(out.end(), {v.x, v.y});
}

void CapsuleCollider2D::ShapeInputs(std::vector<float>& out) const {
    // Direction is included because switching it changes the shape even when size and offset stay
    // the same.
    out.insert(out.end(), {offset.x, offset.y, size.x, size.y, static_cast<float>(direction)});
}

}  // namespace eng
