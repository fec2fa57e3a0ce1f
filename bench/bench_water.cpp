// The water scene stepped three ways in one process: raw Box2D, the Physics2D system (sync, step,
// write-back, contact gathering and dispatch) and whole headless engine frames of one fixed step
// each. N circles of radius 0.10-0.15 fall in a 20 x 40 container (floor and two walls 1 thick, open
// top), density 1, friction 0.2, no damping, never sleeping, 100 Hz. Every way builds the same Box2D
// world in the same order, so their end states must agree body for body; the benchmark checks that,
// then prints the median times, our cost as a ratio to raw Box2D and heap allocations per step.
//
//   bench_water [--sizes 100,200,400,800,1600] [--steps 2000] [--runs 5] [--quick]
//
// --quick (CI smoke run): N = 100 and 200, 600 steps, one run. Exits 1 when the end states differ.
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace {

constexpr float kDt = 0.01f;
constexpr float kFriction = 0.2f;

struct Wall {
    b2Vec2 center, half;
};
const Wall kWalls[] = {{{0.0f, -0.5f}, {11.0f, 0.5f}}, {{-10.5f, 20.0f}, {0.5f, 20.0f}}, {{10.5f, 20.0f}, {0.5f, 20.0f}}};

struct Drop {
    b2Vec2 at;
    float radius;
};

// N non-overlapping circles in the upper half of the container, always the same for the same N.
std::vector<Drop> Drops(int n) {
    std::mt19937 rng(20261224u);
    std::uniform_real_distribution<float> x(-9.8f, 9.8f), y(20.2f, 39.8f), r(0.10f, 0.15f);
    std::vector<Drop> out;
    while (static_cast<int>(out.size()) < n) {
        Drop d{{x(rng), y(rng)}, r(rng)};
        bool free = std::none_of(out.begin(), out.end(), [&](const Drop& o) {
            return b2DistanceSquared(o.at, d.at) < (o.radius + d.radius) * (o.radius + d.radius);
        });
        if (free) out.push_back(d);
    }
    return out;
}

struct Pose {
    float x, y, angle;
    bool operator==(const Pose&) const = default;
};

// Raw Box2D, created in the order the Physics2D system creates it: its ground body, the droplet
// bodies (made as their Rigidbody2D is enabled), then at the first step each wall's static body and
// box, the droplets' circles and the droplets' masses.
struct RawWorld {
    b2World world{b2Vec2(0.0f, -9.81f)};
    std::vector<b2Body*> drops;

    explicit RawWorld(const std::vector<Drop>& d) {
        b2BodyDef groundDef;
        world.CreateBody(&groundDef);
        for (const Drop& drop : d) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = drop.at;
            def.allowSleep = false;
            b2Body* b = world.CreateBody(&def);
            b->ResetMassData();
            drops.push_back(b);
        }
        for (const Wall& w : kWalls) {
            b2BodyDef def;
            def.position = w.center;
            b2Body* b = world.CreateBody(&def);
            b2Vec2 corners[4] = {{-w.half.x, -w.half.y}, {w.half.x, -w.half.y}, {w.half.x, w.half.y}, {-w.half.x, w.half.y}};
            b2PolygonShape box;
            box.Set(corners, 4);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.density = 1.0f;
            fd.friction = kFriction;
            b->CreateFixture(&fd);
        }
        for (size_t i = 0; i < d.size(); ++i) {
            b2CircleShape circle;
            circle.m_radius = d[i].radius;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = 1.0f;
            fd.friction = kFriction;
            drops[i]->CreateFixture(&fd);
        }
        for (b2Body* b : drops) b->ResetMassData();
    }
    void Step() { world.Step(kDt, 8, 3); }
    std::vector<Pose> Poses() const {
        std::vector<Pose> out;
        for (b2Body* b : drops) out.push_back({b->GetPosition().x, b->GetPosition().y, b->GetAngle()});
        return out;
    }
};

// The same scene as scene objects; `frames` steps it through Engine::Frame, else through the system.
struct EngineWorld {
    eng::Engine engine;
    eng::Physics2D& physics;
    std::vector<eng::Rigidbody2D*> drops;
    bool frames;

    EngineWorld(const std::vector<Drop>& d, bool wholeFrames)
        : engine(eng::EngineOptions{true, kDt, 1, -1.0}), physics(eng::Physics2D::Of(engine)), frames(wholeFrames) {
        engine.time.fixedDeltaTime = kDt;
        for (const Wall& w : kWalls) {
            eng::SceneObject* o = engine.scene().CreateObject("Wall");
            o->transform()->SetPosition({w.center.x, w.center.y, 0});
            auto* box = o->AddComponent<eng::BoxCollider2D>();
            box->size = {w.half.x * 2, w.half.y * 2};
            box->friction = kFriction;
        }
        for (const Drop& drop : d) {
            eng::SceneObject* o = engine.scene().CreateObject("Drop");
            o->transform()->SetPosition({drop.at.x, drop.at.y, 0});
            auto* rb = o->AddComponent<eng::Rigidbody2D>();
            rb->useAutoMass = true;
            rb->sleepMode = eng::RigidbodySleepMode2D::NeverSleep;
            rb->drag = 0.0f;
            rb->angularDrag = 0.0f;
            auto* c = o->AddComponent<eng::CircleCollider2D>();
            c->radius = drop.radius;
            c->friction = kFriction;
            drops.push_back(rb);
        }
    }
    void Step() {
        if (frames) {
            engine.Frame(kDt);
        } else {
            physics.FixedStep(kDt);
            physics.AfterFixedStep();
        }
    }
    std::vector<Pose> Poses() const {
        std::vector<Pose> out;
        for (auto* rb : drops) {
            const b2Body* b = rb->box2dBody();
            out.push_back({b->GetPosition().x, b->GetPosition().y, b->GetAngle()});
        }
        return out;
    }
};

struct Run {
    double seconds = 0;
    double allocationsPerStep = 0;
    std::vector<Pose> end;
};

template <class World>
Run Time(World& w, int steps) {
    using Clock = std::chrono::steady_clock;
    uint64_t a0 = bench::Allocations();
    auto t0 = Clock::now();
    for (int i = 0; i < steps; ++i) w.Step();
    auto t1 = Clock::now();
    uint64_t a1 = bench::Allocations();
    Run r;
    r.seconds = std::chrono::duration<double>(t1 - t0).count();
    r.allocationsPerStep = static_cast<double>(a1 - a0) / steps;
    r.end = w.Poses();
    return r;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Allocations per step in the steady state: the second half of a run, after buffers have grown.
template <class World>
double SteadyAllocations(World& w, int steps) {
    for (int i = 0; i < steps / 2; ++i) w.Step();
    return Time(w, steps - steps / 2).allocationsPerStep;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes = {100, 200, 400, 800, 1600};
    int steps = 2000, runs = 5;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "bench_water: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--quick") {
            sizes = {100, 200};
            steps = 600;
            runs = 1;
        } else if (a == "--steps") {
            steps = std::max(2, std::atoi(next().c_str()));
        } else if (a == "--runs") {
            runs = std::max(1, std::atoi(next().c_str()));
        } else if (a == "--sizes") {
            sizes.clear();
            std::string s = next();
            for (size_t p = 0; p < s.size();) {
                size_t q = s.find(',', p);
                if (q == std::string::npos) q = s.size();
                sizes.push_back(std::max(1, std::atoi(s.substr(p, q - p).c_str())));
                p = q + 1;
            }
        } else {
            std::fprintf(stderr, "usage: bench_water [--sizes 100,200,...] [--steps N] [--runs N] [--quick]\n");
            return 2;
        }
    }
    eng::Log::SetQuiet(true);
    std::printf("water scene, %d steps of %.0f ms, median of %d runs\n", steps, kDt * 1000, runs);
    std::printf("%6s %10s %10s %10s %8s %8s %12s %12s %12s %s\n", "N", "raw ms", "system ms", "frames ms", "system",
                "frames", "raw alloc", "system alloc", "frame alloc", "end states");
    bool allSame = true;
    for (int n : sizes) {
        std::vector<Drop> drops = Drops(n);
        std::vector<double> raw, sys, frm;
        std::vector<Pose> rawEnd, sysEnd, frmEnd;
        bool same = true;
        // One world at a time, each gone before the next is built, so all three start from the same
        // heap (a world built beside another one lands elsewhere in memory and steps measurably
        // slower for it). One untimed run of each way warms the code and the allocator first, and the
        // order of the ways turns with every run, so none of them always follows the same one.
        auto once = [&](int way, bool keep) {
            Run r;
            if (way == 0) {
                RawWorld w(drops);
                r = Time(w, steps);
            } else {
                EngineWorld w(drops, way == 2);
                r = Time(w, steps);
            }
            if (!keep) return;
            (way == 0 ? raw : way == 1 ? sys : frm).push_back(r.seconds);
            (way == 0 ? rawEnd : way == 1 ? sysEnd : frmEnd) = r.end;
            same = same && (rawEnd.empty() || sysEnd.empty() || rawEnd == sysEnd) &&
                   (rawEnd.empty() || frmEnd.empty() || rawEnd == frmEnd);
        };
        for (int way = 0; way < 3; ++way) once(way, false);
        for (int r = 0; r < runs; ++r)
            for (int k = 0; k < 3; ++k) once((r + k) % 3, true);
        double rawAlloc, sysAlloc, frmAlloc;
        {
            RawWorld rw(drops);
            rawAlloc = SteadyAllocations(rw, steps);
        }
        {
            EngineWorld sw(drops, false);
            sysAlloc = SteadyAllocations(sw, steps);
        }
        {
            EngineWorld fw(drops, true);
            frmAlloc = SteadyAllocations(fw, steps);
        }
        double mr = Median(raw), ms = Median(sys), mf = Median(frm);
        std::printf("%6d %10.1f %10.1f %10.1f %8.3f %8.3f %12.1f %12.1f %12.1f %s\n", n, mr * 1e3, ms * 1e3, mf * 1e3,
                    ms / mr, mf / mr, rawAlloc, sysAlloc, frmAlloc, same ? "same" : "DIFFERENT");
        std::fflush(stdout);
        allSame = allSame && same;
    }
    return allSame ? 0 : 1;
}
