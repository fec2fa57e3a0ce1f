// A tiny 3D world for tests: an engine with a fixed step of 0.01 s and one-line builders.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/CapsuleCollider.h"
#include "engine/physics3d/Collision.h"
#include "engine/physics3d/ConfigurableJoint.h"
#include "engine/physics3d/Physics3D.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"

namespace physics3d_test {

using namespace eng;

// The base of the 3D tests. A test places objects with the builders, lets time pass with Seconds()
// and then reads transforms, bodies or an EventLog3D.
class Physics3DTest : public ::testing::Test {
protected:
    Physics3DTest() : physics(Physics3D::Of(engine)) { engine.time.fixedDeltaTime = 0.01f; }

    SceneObject* Object(const std::string& name, Vector3 pos, SceneObject* parent = nullptr) {
        SceneObject* o = engine.scene().CreateObject(name, parent);
        o->transform()->SetPosition(pos);
        return o;
    }
    // With the default values the top face lies at y = -0.5 + 1 / 2 = 0, so a ball at rest on it
    // has its centre at its own radius.
    BoxCollider* Ground(Vector3 pos = {0, -0.5f, 0}, Vector3 size = {20, 1, 20}) {
        auto* box = Object("Ground", pos)->AddComponent<BoxCollider>();
        box->size = size;
        return box;
    }
    Rigidbody* Ball(Vector3 pos, float radius = 0.5f, const std::string& name = "Ball") {
        SceneObject* o = Object(name, pos);
        auto* rb = o->AddComponent<Rigidbody>();
        o->AddComponent<SphereCollider>()->radius = radius;
        return rb;
    }
    // Counts 60 frames to a second and rounds to the nearest whole frame: 0.1 s gives 6 frames.
    void Seconds(float s) {
        int frames = static_cast<int>(s * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) engine.Frame();
    }

    // Must stay declared before physics, because members are initialised in this order and the
    // reference is taken from the engine.
    Engine engine;
    Physics3D& physics;
};

// Writes every 3D callback it receives as one word.
class EventLog3D : public Component {
public:
    std::vector<std::string> events;
    // Copies, so that a test can look at a contact after the callback has returned.
    std::vector<Collision> enters;
    void OnCollisionEnter(const Collision& c) override { events.push_back("Enter"); enters.push_back(c); }
    void OnCollisionStay(const Collision&) override { events.push_back("Stay"); }
    void OnCollisionExit(const Collision&) override { events.push_back("Exit"); }
    void OnTriggerEnter(Collider&) override { events.push_back("TriggerEnter"); }
    void OnTriggerStay(Collider&) override { events.push_back("TriggerStay"); }
    void OnTriggerExit(Collider&) override { events.push_back("TriggerExit"); }
    // Joins the events with spaces and drops repeats that follow each other, so the result does
    // not depend on the number of steps: Enter Stay Stay Exit becomes "Enter Stay Exit". A repeat
    // after a different event is kept, which lets a lost and regained contact show up.
    std::string Folded() const {
        std::string out, last;
        for (auto& e : events) {
            if (e == last) continue;
            out += (out.empty() ? "" : " ") + e;
            last = e;
        }
        return out;
    }
};

}  // namespace physics3d_test
