// Physics2D: keeping the Box2D world in step with the scene (before each step and each query) and
// writing the results back (after each step).
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Physics2DImpl.h"
#include "engine/physics2d/ShapeBuilder2D.h"

namespace eng {

namespace {

// The first body in the world on the object (a destroyed one has left the world).
Rigidbody2D* BodyOn(const SceneObject* o) {
    // A component without a Box2D body is passed over, so a new body is found only once SyncBodies
    // has created one for it.
    for (auto& comp : o->components())
        if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->box2dBody()) return rb;
    return nullptr;
}

// The nearest enabled body on the collider's object or an ancestor.
Rigidbody2D* FindBody(const Collider2D& c) {
    // The walk starts at the collider's own object, so a body there wins over one on a parent.
    for (SceneObject* o = c.sceneObject(); o; o = o->parent())
        if (Rigidbody2D* rb = BodyOn(o)) return rb;
    return nullptr;
}

// Maps the collider object's local plane into the frame of the body object, from local values only
// (so a moving body never makes its colliders look changed).
ShapeFrame2D FrameOf(SceneObject* colliderObj, SceneObject* bodyObj) {
    // Applies scale, rotation and offset of each object below the body, then the body object's
    // world scale. The body's own position and rotation are left out, since the b2Body carries
    // them. Unrotated, a child at x = 1 with scale 2 under a body of scale 3 gets origin (3,0),
    // and (1,0,0) maps to (9,0), so ax is (6,0).
    auto map = [&](Vector3 p) {
        for (SceneObject* o = colliderObj; o && o != bodyObj; o = o->parent()) {
            Transform* t = o->transform();
            p = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), p);
        }
        p = Vector3::Scale(bodyObj->transform()->lossyScale(), p);
        return Vector2{p.x, p.y};
    };
    ShapeFrame2D f;
    f.origin = map({0, 0, 0});
    // Subtracting the origin leaves pure directions, in which uneven or negative scale is still
    // visible.
    f.ax = map({1, 0, 0}) - f.origin;
    f.ay = map({0, 1, 0}) - f.origin;
    return f;
}

// Bit-for-bit equality, so a NaN that content put in a field compares equal to itself and does not
// rebuild (and report) the shape every step.
bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool Same(Vector2 a, Vector2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }
bool Same(const std::vector<ShapePiece2D>& a, const std::vector<ShapePiece2D>& b) {
    // Pieces are compared index by index, so the sizes must match first; the same holds for the
    // points below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].kind != b[i].kind || !Same(a[i].radius, b[i].radius) || a[i].points.size() != b[i].points.size())
            return false;
        for (size_t k = 0; k < a[i].points.size(); ++k)
            if (!Same(a[i].points[k], b[i].points[k])) return false;
    }
    return true;
}

// A material value Box2D would turn into NaN poses is replaced, and the problem noted for the log.
float Material(float v, float fallback, const char* field, std::vector<std::string>& problems) {
    if (std::isfinite(v) && v >= 0.0f) return v;
    problems.push_back(std::string(field) + " must be a number of at least 0, got " + NumberText::Fixed(v, 6) +
                       " (using " + NumberText::Fixed(fallback, 6) + ")");
    return fallback;
}

// The angle is the direction of the object's right axis projected onto the XY plane: an axis
// turned to (0,1,0) gives 90 degrees. This also gives an object tilted in 3D a 2D angle.
void ReadPose(const Transform* t, Vector2& pos, float& angleDeg) {
    Vector3 p = t->position();
    Vector3 r = t->rotation() * Vector3::right();
    pos = {p.x, p.y};
    angleDeg = std::atan2(r.y, r.x) * Mathf::Rad2Deg;
}

// The angle nearest `current` (radians) that shows `deg` (so teleports never spin joints round).
float Unwrapped(float current, float deg) {
    // Box2D angles keep counting past a full turn. With the body at 370 degrees and 20 asked for,
    // the difference of -350 wraps to 10, giving 380 instead of a turn back by 350.
    float target = deg * Mathf::Deg2Rad;
    float d = std::remainder(target - current, 2.0f * Mathf::PI);
    return current + d;
}

}  // namespace

void Rigidbody2D::ReadPoseFromTransform(Vector2& pos, float& angleDeg) const { ReadPose(transform(), pos, angleDeg); }

void Physics2D::SyncBodies() {
    for (Rigidbody2D* rb : _bodies) {
        if (!rb->_body) rb->CreateBody(*this);
        rb->ApplySettings();
        Transform* t = rb->transform();
        // The version alone settles it only for root objects. A child's world pose also depends on
        // its parents, so it is read again at each sync.
        if (rb->_knownVersion == t->version() && !t->parent()) continue;  // not touched since written
        // WriteBack leaves this angle uncomputed on its fast path. It is worked out here, only
        // when needed, with the same formula as ReadPose, because the comparison below is exact
        // and a rounding difference would pass for a move by hand.
        if (rb->_knownAngleStale) {
            Vector3 r = rb->_writtenRotation * Vector3::right();  // as ReadPose reads a root object
            rb->_knownAngle = std::atan2(r.y, r.x) * Mathf::Rad2Deg;
            rb->_knownAngleStale = false;
        }
        Vector2 pos;
        float ang;
        ReadPose(t, pos, ang);
        // The body keeps its last good pose. The known version is left alone too, so the transform
        // is looked at again next time.
        if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || !std::isfinite(ang)) continue;
        // The known pose is the one last read or written here, so a difference means something
        // else moved the transform.
        if (pos != rb->_knownPosition || ang != rb->_knownAngle) {
            float a = Unwrapped(rb->_body->GetAngle(), ang);
            rb->_body->SetTransform(ToB2(pos), a);
            // SetTransform does not wake a sleeping body, which would then hang where it was put.
            rb->_body->SetAwake(true);
            rb->_knownPosition = pos;
            rb->_knownAngle = ang;
            // Recording the teleport as the body's last pose keeps WriteBack from taking it for
            // movement by the solver and turning the transform a second time.
            rb->_lastBodyAngle = a;
            rb->_lastBodyPosition = pos;
        }
        // Also reached when only something like the scale changed, so the next sync can skip this
        // root object.
        rb->_knownVersion = t->version();
    }
}

void Physics2D::SyncColliders() {
    if (_attachmentsDirty) AttachColliders();
    std::vector<ShapePiece2D> pieces;
    for (Collider2D* c : _colliders) SyncCollider(*c, pieces);
    for (Rigidbody2D* rb : _bodies)
        if (rb->_massDirty) rb->ApplyMass();
}

// Each collider's body may have changed: its fixtures then move to the new one.
void Physics2D::AttachColliders() {
    _attachmentsDirty = false;
    for (Collider2D* c : _colliders) {
        Rigidbody2D* rb = FindBody(*c);
        if (rb != c->_attached || (!rb && !c->_ownStaticBody)) {
            if (c->_attached) c->_attached->_massDirty = true;
            c->DestroyFixtures();
            c->_attached = rb;
            c->_needsBuild = true;
            ++_impl->attachGeneration;
        }
    }
}

// `pieces` is scratch space shared by the colliders of one sync.
void Physics2D::SyncCollider(Collider2D& c, std::vector<ShapePiece2D>& pieces) {
    SceneObject* obj = c.sceneObject();
    Rigidbody2D* rb = c._attached;
    if (!rb) SyncOwnStaticBody(c);
    bool sameMaterial = c.isTrigger == c._builtTrigger && Same(c.density, c._builtDensity) &&
                        Same(c.friction, c._builtFriction) && Same(c.bounciness, c._builtBounciness);
    SceneObject* bodyObj = rb ? rb->sceneObject() : obj;
    const bool sameInputs = ReadShapeInputs(c, bodyObj);
    bool samePieces = sameInputs;
    if (!sameInputs) {
        pieces.clear();
        c.BuildShape(FrameOf(obj, bodyObj), pieces);
        samePieces = Same(pieces, c._builtPieces);
    }
    if (!c._needsBuild && samePieces && sameMaterial) {
        KeepShape(c, sameInputs);
        return;
    }
    if (sameInputs) pieces = c._builtPieces;  // only the material changed: the pieces built last time
    RebuildFixtures(c, pieces, samePieces);
}

// A collider without a body stands still in the world on a static body of its own, which follows
// its transform when that is moved by hand.
void Physics2D::SyncOwnStaticBody(Collider2D& c) {
    const Transform* t = c.sceneObject()->transform();
    if (!c._ownStaticBody) {
        b2BodyDef def;
        Vector2 pos;
        float ang;
        ReadPose(t, pos, ang);
        if (!std::isfinite(pos.x) || !std::isfinite(pos.y) || !std::isfinite(ang)) pos = {}, ang = 0.0f;
        def.position = ToB2(pos);
        def.angle = ang * Mathf::Deg2Rad;
        c._ownStaticBody = _impl->world.CreateBody(&def);
        c._knownPosition = pos;
        c._knownAngle = ang;
        c._needsBuild = true;
    }
    Vector2 pos;
    float ang;
    ReadPose(t, pos, ang);
    if ((pos != c._knownPosition || ang != c._knownAngle) && std::isfinite(pos.x) && std::isfinite(pos.y) &&
        std::isfinite(ang)) {
        c._ownStaticBody->SetTransform(ToB2(pos), ang * Mathf::Deg2Rad);
        c._knownPosition = pos;
        c._knownAngle = ang;
    }
}

// Reads what the shape is built from into the scratch inputs and frame key, and whether it is what
// was built last time. The shape is built again only when its fields or the transforms its frame
// comes from changed: the local values from the collider's object up to the body's, and the body
// object's world scale.
bool Physics2D::ReadShapeInputs(Collider2D& c, SceneObject* bodyObj) {
    std::vector<float>& inputs = _impl->shapeInputs;
    std::vector<uint64_t>& frameKey = _impl->frameKey;
    inputs.clear();
    c.ShapeInputs(inputs);
    frameKey.clear();
    for (SceneObject* o = c.sceneObject(); o && o != bodyObj; o = o->parent()) {
        frameKey.push_back(reinterpret_cast<uintptr_t>(o));
        frameKey.push_back(o->transform()->version());
    }
    Vector3 scale = bodyObj->transform()->lossyScale();
    frameKey.push_back(reinterpret_cast<uintptr_t>(bodyObj));
    frameKey.push_back(uint64_t{std::bit_cast<uint32_t>(scale.x)} << 32 | std::bit_cast<uint32_t>(scale.y));
    frameKey.push_back(std::bit_cast<uint32_t>(scale.z));
    return !c._needsBuild && frameKey == c._builtFrameKey && inputs.size() == c._builtInputs.size() &&
           std::equal(inputs.begin(), inputs.end(), c._builtInputs.begin(),
                      [](float a, float b) { return Same(a, b) && a == a; });
}

// The fixtures stay: remember the new inputs that gave the same pieces, and refilter on a new layer.
void Physics2D::KeepShape(Collider2D& c, bool sameInputs) {
    if (!sameInputs) {
        c._builtInputs = _impl->shapeInputs;
        c._builtFrameKey = _impl->frameKey;
    }
    const int layer = c.sceneObject()->layer;
    if (layer != c._builtLayer) {
        c._builtLayer = layer;
        for (b2Fixture* f : c._fixtures) f->Refilter();
    }
}

// New fixtures from `pieces`; bad parts and bad material values are reported and left out or
// replaced.
void Physics2D::RebuildFixtures(Collider2D& c, const std::vector<ShapePiece2D>& pieces, bool samePieces) {
    SceneObject* obj = c.sceneObject();
    Rigidbody2D* rb = c._attached;
    c.DestroyFixtures(/*keepOwnBody=*/true);
    c._body = rb ? rb->_body : c._ownStaticBody;
    BuiltShapes built = BuildBox2DShapes(pieces);
    if (!built.error.empty() && (!samePieces || !c._reported)) {
        Log::Error("[Physics2D] " + c.TypeName() + " on " + obj->Path() + ": " + built.error +
                   "; that part of the shape is left out");
        c._reported = true;
    } else if (built.error.empty()) {
        c._reported = false;
    }
    std::vector<std::string> materialProblems;
    float density = Material(c.density, 1.0f, "density", materialProblems);
    float friction = Material(c.friction, 0.4f, "friction", materialProblems);
    float bounciness = Material(c.bounciness, 0.0f, "bounciness", materialProblems);
    if (!materialProblems.empty()) {
        std::string joined;
        for (const std::string& p : materialProblems) joined += (joined.empty() ? "" : "; ") + p;
        Log::Error("[Physics2D] " + c.TypeName() + " on " + obj->Path() + ": " + joined);
    }
    for (auto& shape : built.shapes) {
        b2FixtureDef def;
        def.shape = shape.get();
        def.density = density;
        def.friction = friction;
        def.restitution = bounciness;
        def.isSensor = c.isTrigger;
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c._fixtures.push_back(c._body->CreateFixture(&def));
    }
    c._builtPieces = pieces;
    c._builtInputs = _impl->shapeInputs;
    c._builtFrameKey = _impl->frameKey;
    c._builtTrigger = c.isTrigger;
    c._builtDensity = c.density;
    c._builtFriction = c.friction;
    c._builtBounciness = c.bounciness;
    c._builtLayer = obj->layer;
    c._needsBuild = false;
    if (rb) rb->_massDirty = true;
}

// Looks on the joint's own object only; unlike for colliders, a body on a parent does not count.
Rigidbody2D* Joint2D::attachedRigidbody() const { return sceneObject() ? BodyOn(sceneObject()) : nullptr; }

void Physics2D::SyncJoints() {
    for (Joint2D* j : _joints) {
        // Without this the missing Box2D joint would count as a reason to rebuild, and a broken
        // joint would come back.
        if (j->_broken) continue;
        Rigidbody2D* own = j->attachedRigidbody();
        if (!own) {
            // The flag limits the error to one message until the joint gets past these checks,
            // where it is cleared.
            if (!j->_reported)
                Log::Error("[Physics2D] " + j->TypeName() + " on " + j->sceneObject()->Path() +
                           " needs a Rigidbody2D on its object; the joint waits for one");
            j->_reported = true;
            j->DestroyJoint();
            continue;
        }
        Rigidbody2D* conn = j->connectedBody.get();
        if (conn == own) {
            if (!j->_reported)
                Log::Error("[Physics2D] " + j->TypeName() + " on " + j->sceneObject()->Path() +
                           " is connected to its own body; the joint is left out");
            j->_reported = true;
            j->DestroyJoint();
            continue;
        }
        // Not an error, so nothing is logged; the joint is tried again at the next sync.
        if (conn && !conn->box2dBody()) {  // the connected body is not in the world (yet)
            j->DestroyJoint();
            continue;
        }
        j->_reported = false;
        // Between two bodies that cannot move (a kinematic hand holding nothing, say) a joint does
        // nothing, and Box2D's solver would divide by their zero masses and turn them into NaN.
        b2Body* otherBody = conn ? conn->box2dBody() : _impl->ground;
        if (own->box2dBody()->GetType() != b2_dynamicBody && otherBody->GetType() != b2_dynamicBody) {
            j->DestroyJoint();
            continue;
        }
        // A joint that was taken out by one of the checks above has no Box2D joint, so it is
        // created again here once they pass.
        bool rebuild = !j->_joint || own != j->_builtOwn || conn != j->_builtConnected ||
                       j->anchor != j->_builtAnchor || j->connectedAnchor != j->_builtConnectedAnchor ||
                       j->enableCollision != j->_builtCollide;
        if (rebuild) {
            j->DestroyJoint();
            Vector2 anchorWorld = j->transform()->TransformPoint(j->anchor);
            // The anchor is in the connected body's local space, or in world space without one.
            // With an unrotated, unscaled body at (2,0), a world anchor of (3,1) becomes (1,1).
            if (j->autoConfigureConnectedAnchor)
                j->connectedAnchor = conn ? Vector2(conn->transform()->InverseTransformPoint(anchorWorld)) : anchorWorld;
            Vector2 connectedWorld =
                conn ? Vector2(conn->transform()->TransformPoint(j->connectedAnchor)) : j->connectedAnchor;
            b2Body* other = conn ? conn->box2dBody() : _impl->ground;
            j->_joint = j->CreateJoint(_impl->world, other, own->box2dBody(), connectedWorld, anchorWorld);
            if (j->_joint) j->_joint->GetUserData().pointer = reinterpret_cast<uintptr_t>(j);
            j->_builtOwn = own;
            j->_builtConnected = conn;
            j->_builtAnchor = j->anchor;
            // Taken after the automatic anchor was written to the field, else the joint would look
            // changed at the next sync and be rebuilt.
            j->_builtConnectedAnchor = j->connectedAnchor;
            j->_builtCollide = j->enableCollision;
        }
        if (j->_joint) j->UpdateJoint();
    }
}

void Physics2D::WriteBack() {
    for (Rigidbody2D* rb : _bodies) {
        b2Body* b = rb->_body;
        if (!b) continue;
        if (rb->_hasMoveTarget || rb->_hasRotationTarget) {
            // A move lasts one step.
            if (b->GetType() == b2_kinematicBody) {
                // A kinematic body keeps its velocity until told otherwise, so it would drift on
                // past its target in later steps.
                if (rb->_hasMoveTarget) b->SetLinearVelocity(b2Vec2(0, 0));
                if (rb->_hasRotationTarget) b->SetAngularVelocity(0);
            }
            rb->_hasMoveTarget = rb->_hasRotationTarget = false;
        }
        if (b->GetType() == b2_staticBody) continue;
        Transform* t = rb->transform();
        b2Vec2 bp = b->GetPosition();
        float a = b->GetAngle();
        bool shifted = bp.x != rb->_lastBodyPosition.x || bp.y != rb->_lastBodyPosition.y;
        bool turned = a != rb->_lastBodyAngle;
        // The body is where it was last seen, as a sleeping one is, so the transform is not
        // written and its version does not change.
        if (!shifted && !turned) continue;
        Quaternion q = t->localRotation();
        // With x and y of the quaternion at zero there is no tilt to preserve. Children and tilted
        // objects take the slower path below.
        if (!t->parent() && q.x == 0.0f && q.y == 0.0f) {
            // A root object turned about z only: its local values are the pose, written directly.
            if (shifted) {
                // The 2D world has no depth, so the object's own z is kept.
                t->SetLocalPosition({bp.x, bp.y, t->localPosition().z});
                rb->_lastBodyPosition = FromB2(bp);
                rb->_knownPosition = FromB2(bp);
            }
            if (turned) {
                // The half angle from the body's cosine and sine, which Box2D keeps: no trigonometry.
                const b2Rot& r = b->GetTransform().q;
                float w, z;
                // Here w is at least about 0.5, so the division is sound. At 90 degrees c is 0 and
                // s is 1: w is 0.7071 and z is 1 / 1.4142, also 0.7071.
                if (r.c > -0.5f) {
                    w = std::sqrt(0.5f * (1.0f + r.c));
                    z = r.s / (2.0f * w);
                } else {
                    // Near a half turn w approaches 0, so z is found first and w follows from it.
                    // At 180 degrees, c = -1 and s = 0 give z = 1 or -1 and w = 0. Taking the sign
                    // of s for z keeps w from going negative.
                    z = std::copysign(std::sqrt(0.5f * (1.0f - r.c)), r.s);
                    w = r.s / (2.0f * z);
                }
                t->SetLocalRotation(Quaternion(0.0f, 0.0f, z, w));
                rb->_lastBodyAngle = a;
                // Read back from the transform, so the angle SyncBodies derives later comes from
                // what the transform really holds.
                rb->_writtenRotation = t->localRotation();
                rb->_knownAngleStale = true;
            }
            // Taken after both writes; otherwise SyncBodies would see this method's own changes as
            // a touch from outside.
            rb->_knownVersion = t->version();
            continue;
        }
        bool moved = false;
        if (bp.x != rb->_lastBodyPosition.x || bp.y != rb->_lastBodyPosition.y) {
            Vector3 p = t->position();
            t->SetPosition({bp.x, bp.y, p.z});
            rb->_lastBodyPosition = FromB2(bp);
            moved = true;
        }
        // Only the change since the last write is applied: from 0.5 to 0.6 radians the object
        // turns by about 5.73 degrees.
        if (a != rb->_lastBodyAngle) {
            // Turn about z only, so an object tilted in 3D keeps its tilt.
            t->SetRotation(Quaternion::AngleAxis((a - rb->_lastBodyAngle) * Mathf::Rad2Deg, Vector3::forward()) *
                           t->rotation());
            rb->_lastBodyAngle = a;
            moved = true;
        }
        if (moved) {
            // Going through parents and tilt can round the values, so the pose is read back
            // instead of assumed. SyncBodies would otherwise see the rounding as a move by hand
            // and teleport the body.
            ReadPose(t, rb->_knownPosition, rb->_knownAngle);
            rb->_knownAngleStale = false;
            rb->_knownVersion = t->version();
        }
    }
}

void Physics2D::BreakJoints(float dt) {
    // Box2D keeps impulses, and the inverse step turns them into forces, so dt must be above 0.
    // With dt 0.02 an impulse of 2 is a force of 100.
    float inv = 1.0f / dt;
    for (Joint2D* j : _joints) {
        if (!j->_joint) continue;
        j->_reactionForce = FromB2(j->_joint->GetReactionForce(inv));
        j->_reactionTorque = j->_joint->GetReactionTorque(inv);
        // A load exactly at the limit holds, and an infinite limit does not break under a finite
        // load.
        if (j->_reactionForce.Magnitude() > j->breakForce || std::fabs(j->_reactionTorque) > j->breakTorque) {
            _impl->world.DestroyJoint(j->_joint);
            j->_joint = nullptr;
            // The flag keeps SyncJoints from building the joint again. The component itself stays
            // registered, so the list being walked does not change.
            j->_broken = true;
            _impl->brokenJoints.emplace_back(j);
        }
    }
}

}  // namespace eng
