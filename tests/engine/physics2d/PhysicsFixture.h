// A tiny 2D world for tests: an engine with a fixed step of 0.01 s, and one-line builders for
// bodies with colliders.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace physics_test {

using namespace eng;

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : physics(Physics2D::Of(engine)) { engine.time.fixedDeltaTime = 0.01f; }

    SceneObject* Object(const std::string& name, Vector2 pos, SceneObject* parent = nullptr) {
        SceneObject* o = engine.scene().CreateObject(name, parent);
        o->transform()->SetPosition(pos);
        return o;
    }
    // A static box without a body (it gets a static body of its own).
    BoxCollider2D* Ground(Vector2 pos, Vector2 size, const std::string& name = "Ground") {
        auto* box = Object(name, pos)->AddComponent<BoxCollider2D>();
        box->size = size;
        return box;
    }
    Rigidbody2D* Ball(Vector2 pos, float radius = 0.5f, const std::string& name = "Ball") {
        SceneObject* o = Object(name, pos);
        auto* rb = o->AddComponent<Rigidbody2D>();
        o->AddComponent<CircleCollider2D>()->radius = radius;
        return rb;
    }
    void Seconds(float s) {
        int frames = static_cast<int>(s * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) engine.Frame();
    }

    Engine engine;
    Physics2D& physics;
};

// Writes every 2D callback it receives as one word ("Enter", "Stay", "Exit", "TriggerEnter", ...).
class EventLog : public Component {
public:
    std::vector<std::string> events;
    std::vector<Collision2D> enters;
    std::vector<Ref<Collider2D>> triggerOthers;
    void OnCollisionEnter2D(const Collision2D& c) override { events.push_back("Enter"); enters.push_back(c); }
    void OnCollisionStay2D(const Collision2D&) override { events.push_back("Stay"); }
    void OnCollisionExit2D(const Collision2D&) override { events.push_back("Exit"); }
    void OnTriggerEnter2D(Collider2D& o) override { events.push_back("TriggerEnter"); triggerOthers.emplace_back(&o); }
    void OnTriggerStay2D(Collider2D&) override { events.push_back("TriggerStay"); }
    void OnTriggerExit2D(Collider2D&) override { events.push_back("TriggerExit"); }
    int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
    // The sequence with repeated words folded: Enter Stay Stay Exit -> "Enter Stay Exit".
    std::string Folded() const {
        std::string out;
        std::string last;
        for (auto& e : events) {
            if (e == last) continue;
            out += (out.empty() ? "" : " ") + e;
            last = e;
        }
        return out;
    }
};

}  // namespace physics_test
