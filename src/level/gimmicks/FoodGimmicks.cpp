/*
 * Drives food-themed level objects that react to contacts or to time. Contact callbacks first test
 * the other object's name or components, then act at once or start a ManualCoroutine, which
 * advances when the component's Update calls MoveNext. In the candy and the melon the coroutine
 * pointer is also a busy flag: while it is set, a touch starts no second run. They share
 * Data::level: the candy sets its clearLevel, and the melon and spark effects go under its object.
 */
#include "level/gimmicks/FoodGimmicks.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SliderJoint2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "frame/ComponentExtension.h"
#include "frame/Data.h"
#include "frame/ResourcesUtil.h"
#include "frame/SceneObjectExtension.h"
#include "level/Level.h"
#include "level/LevelMarkers.h"
#include "toolkit/Body2DEvent.h"
#include "toolkit/Ease.h"

ENG_COMPONENT(LevelCandy, "LevelCandy") { r.Field("effectTemplate", &LevelCandy::effectTemplate); }
ENG_COMPONENT(LevelItemCorn, "LevelItemCorn") {}
ENG_COMPONENT(LevelItemWatermelon, "LevelItemWatermelon") { r.Field("next", &LevelItemWatermelon::next); }
ENG_COMPONENT(LevelItemWatermelonHuman, "LevelItemWatermelonHuman") {}
ENG_COMPONENT(LevelKurumiAgo, "LevelKurumiAgo") {
    r.Field("slider", &LevelKurumiAgo::slider).Field("motor", &LevelKurumiAgo::motor);
}
ENG_COMPONENT(LevelMusterd, "LevelMusterd") {
    // The loaded field is called "template", a C++ keyword, so the member behind it has to carry
    // another name.
    r.Field("template", &LevelMusterd::itemTemplate)
        .Field("position", &LevelMusterd::position)
        .Field("rotation", &LevelMusterd::rotation);
}

namespace {
eng::SceneObject* LevelObject() { return Data::level ? Data::level->sceneObject() : nullptr; }
bool Named(const eng::SceneObject* o, const char* name) { return o && o->name() == name; }
}  // namespace

// ---------- candy ----------

void LevelCandy::Update() {
    if (coOnContact) coOnContact->MoveNext();
}

void LevelCandy::OnCollisionEnter2D(const eng::Collision2D& collision) {
    eng::SceneObject* other = collision.gameObject();
    if (!other || !other->GetComponent<eng::SpringJoint2D>()) return;
    // CoOnContact resets this pointer at its end, which is what lets a later touch start a new
    // shrink.
    if (!coOnContact) coOnContact = std::make_unique<ManualCoroutine>(CoOnContact(), true);
    eng::Vector2 p = collision.contactCount() > 0 ? collision.GetContact(0).point : eng::Vector2{};
    StartCoroutine(CoEffect({p.x, p.y, 0}));
}

eng::Routine LevelCandy::CoOnContact() {
    _scale -= kStep;
    Level* level = Data::level.get();
    // The test reads the scale before this shrink changes it, so the touch that takes the candy
    // from 0.4 to 0.3 does not clear the level; the next one does. The 1e-4 margin absorbs
    // rounding from subtracting 0.1 again and again.
    if (level && level->loopLevel && !level->clearLevel && transform()->localScale().x <= kClearScale + 1e-4f)
        level->clearLevel = true;
    const float target = _scale;
    // Each call starts from the current scale, not from the scale at the touch, so the steps
    // compound. From 1.5 towards 1.4, a call with t = 0.5 gives 1.45, and a following one with t =
    // 0.75 gives 1.4125.
    eng::Routine lerp = Ease::CoLerp(0.5f, [this, target](float t) {
        float s = transform()->localScale().x;
        ComponentExtension::SetLScale(this, s + std::clamp(t, 0.0f, 1.0f) * (target - s));
    });
    co_yield std::move(lerp);
    coOnContact.reset();
}

eng::Routine LevelCandy::CoEffect(eng::Vector3 pos) {
    auto* effect = ResourcesUtil::Instantiate<eng::SceneObject>(engine(), effectTemplate.path, sceneObject());
    if (!effect) co_return;
    eng::Ref<eng::SceneObject> e = effect;
    SceneObjectExtension::SetPos(effect, pos);
    co_yield eng::WaitForSeconds{2.0f};
    if (e) e->SetActive(false);
}

// ---------- corn ----------

void LevelItemCorn::Start() {
    eng::SceneObject* cornObj = sceneObject()->Find("Corn");
    _corn = cornObj ? cornObj->GetComponentInChildren<eng::Rigidbody2D>(false) : nullptr;
    _popcorn = sceneObject()->Find("Popcorn");
    if (!_corn || !_popcorn) {
        eng::Log::Error("[LevelItemCorn] " + sceneObject()->Path() + " needs the children \"Corn\" and \"Popcorn\"");
        return;
    }
    _corn->sceneObject()->SetActive(true);
    _popcorn->SetActive(false);
    auto* stay = _corn->sceneObject()->AddComponent<Body2DEvent>();
    // The callback is stored on the cob's object, not on this component, so it holds a Ref and
    // tests it before use.
    eng::Ref<LevelItemCorn> self = this;
    stay->onContactStay2D = [self](const eng::Collision2D& c) {
        if (self) self->OnCornStay(c.gameObject(), self->engine().time.fixedDeltaTime);
    };
    _corn->sceneObject()->AddComponent<Body2DEvent>()->onContactEnter2D = [](const eng::Collision2D&) {};
}

void LevelItemCorn::Update() { _time += engine().time.deltaTime(); }

void LevelItemCorn::OnCornStay(const eng::SceneObject* other, float step) {
    // Contact during the warm-up is dropped, not saved up: a cob that lies on the pan from the
    // start begins counting at two seconds.
    if (_time < kWarmUp || !Named(other, "Flypan") || !_corn) return;
    _collisionTime += step;
    // The sum is not cleared when contact breaks, so separate touches add up. The limit itself
    // does not count: with steps of 0.125 s, four make 0.5 and do nothing, and the fifth, at
    // 0.625, acts. The surplus is then discarded.
    if (_collisionTime <= kContact) return;
    _collisionTime = 0.0f;
    _collisionCount += 1.0f;
    eng::Random& random = engine().random;
    if (_collisionCount < 2.0f) {
        float x = random.Range(-20.0f, 20.0f);
        float y = static_cast<float>(random.Range(10, 20));
        _corn->AddForce({x, y}, eng::ForceMode2D::Impulse);
    } else if (_collisionCount == 2.0f) {
        float fx = random.Range(-20.0f, 20.0f);
        float fy = static_cast<float>(random.Range(50, 100));
        eng::Vector3 at = _corn->transform()->position();
        _corn->sceneObject()->SetActive(false);
        SceneObjectExtension::SetPos(_popcorn.get(), at);
        _popcorn->SetActive(true);
        for (eng::Rigidbody2D* piece : _popcorn->GetComponentsInChildren<eng::Rigidbody2D>(false)) {
            piece->sceneObject()->AddComponent<LevelClearItem>();
            piece->sceneObject()->AddComponent<LevelDraggable>();
            piece->AddForce({fx, fy}, eng::ForceMode2D::Impulse);
        }
        ResourcesUtil::Instantiate<eng::SceneObject>(engine(), kEffect, _popcorn.get());
    }
}

// ---------- watermelon ----------

void LevelItemWatermelon::Start() {
    coroutine = std::make_unique<ManualCoroutine>(CoStart(), true);
    eng::Ref<LevelItemWatermelon> self = this;
    for (eng::Rigidbody2D* body : sceneObject()->GetComponentsInChildren<eng::Rigidbody2D>(false))
        body->sceneObject()->AddComponent<Body2DEvent>()->onContactEnter2D = [self](const eng::Collision2D& c) {
            if (self) self->OnCut(c.gameObject());
        };
}

void LevelItemWatermelon::Update() {
    if (coroutine) coroutine->MoveNext();
}

eng::Routine LevelItemWatermelon::CoStart() {
    co_yield 1.0f;
    coroutine.reset();  // the grace second is over (the driver may be dropped while it steps)
}

void LevelItemWatermelon::OnCut(const eng::SceneObject* other) {
    eng::Log::Info(other ? other->name() : std::string("(destroyed)"));
    // A set pointer refuses the cut, both in the first second, when CoStart occupies it, and while
    // a swap is under way. A melon with an empty `next` cannot be cut.
    if (!Named(other, "KnifeSword") || coroutine || !next) return;
    coroutine = std::make_unique<ManualCoroutine>(CoCollisionEnter(), true);
}

eng::Routine LevelItemWatermelon::CoCollisionEnter() {
    eng::Vector3 at = transform()->position();
    eng::Quaternion turn = transform()->rotation();
    if (auto* effect = ResourcesUtil::Instantiate<eng::SceneObject>(engine(), kEffect, LevelObject())) {
        SceneObjectExtension::SetPos(effect, at);
        SceneObjectExtension::SetLocalScale(effect, 1.5f);
    }
    eng::Ref<eng::SceneObject> cut = next;
    sceneObject()->SetActive(false);
    cut->SetActive(true);
    SceneObjectExtension::SetRot(cut.get(), turn);
    // The rotation goes to the root of the cut version, but the position goes only to objects that
    // carry this component. Such a piece can be cut again if its own `next` is set.
    for (LevelItemWatermelon* piece : cut->GetComponentsInChildren<LevelItemWatermelon>(false))
        ComponentExtension::SetPos(piece, at);
    coroutine.reset();
    co_return;
}

void LevelItemWatermelonHuman::OnCollisionEnter2D(const eng::Collision2D& collision) {
    // The contact count is tested here because the next line reads contact 0.
    if (!Named(collision.gameObject(), "KnifeSword") || collision.contactCount() == 0) return;
    const eng::ContactPoint2D& c = collision.GetContact(0);
    auto* effect = ResourcesUtil::Instantiate<eng::SceneObject>(engine(), kEffect, LevelObject());
    if (!effect) return;
    SceneObjectExtension::SetPos(effect, eng::Vector3{c.point.x, c.point.y, 0});
    SceneObjectExtension::SetLookRotation(effect, eng::Vector3{c.normal.x, c.normal.y, 0});
}

// ---------- jaw ----------

void LevelKurumiAgo::Start() { coroutine = std::make_unique<ManualCoroutine>(CoStart(), true); }

void LevelKurumiAgo::Update() {
    if (coroutine) coroutine->MoveNext();
}

void LevelKurumiAgo::SetMotor(float speed, float force) {
    if (!slider) return;
    slider->motor = eng::JointMotor2D{speed, force};
}

// One cycle lasts 1.5 s. `motor` is tested before each phase, so switching it off in mid-cycle
// leaves the last speed and force on the joint.
eng::Routine LevelKurumiAgo::CoStart() {
    constexpr float kMaxForce = std::numeric_limits<float>::max();
    while (true) {
        if (motor) SetMotor(-kSpeed, kMaxForce);
        co_yield 0.25f;
        if (motor) SetMotor(kSpeed, kMaxForce);
        co_yield 0.25f;
        if (motor) SetMotor(0.0f, 0.0f);
        co_yield 1.0f;
    }
}

// ---------- mustard ----------

void LevelMusterd::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::SceneObject* o = other.sceneObject();
    if (!Named(o, "bone_1_trigger")) return;
    // Matching is by object, not by name: two different objects called "bone_1_trigger" get a copy
    // each, while one that leaves and comes back gets no second copy.
    if (std::any_of(triggers.begin(), triggers.end(), [&](const auto& t) { return t.get() == o; })) return;
    // The object is recorded before the copy is made, so one whose copy fails is not tried again.
    triggers.emplace_back(o);
    auto* copy = ResourcesUtil::Instantiate<eng::SceneObject>(engine(), itemTemplate.path, sceneObject());
    if (!copy) return;
    SceneObjectExtension::SetLPos(copy, position);
    SceneObjectExtension::SetLRot(copy, rotation);
}
