/*
 * Simulates particles on the CPU and draws each as a screen-aligned quad. Update passes the frame
 * time to Simulate, which ages and moves the live particles, then emits new ones through Emit and
 * Spawn, and at last checks whether the effect has ended. Play resets the clock, burst marks and
 * rate remainder that Simulate works from. The functions at the end convert the burst list to and
 * from JSON and register the fields for content.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderResources.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

constexpr float kGravity = -9.81f;

// A white dot with a soft edge, shared by every effect without a texture of its own.
std::shared_ptr<Texture> DefaultDot() {
    // The weak pointer lets the dot go once no effect holds it; the next call then builds it anew.
    static std::weak_ptr<Texture2D> shared;
    if (auto t = shared.lock()) return t;
    constexpr int n = 64;
    auto t = std::make_shared<Texture2D>(n, n, Color::clear());
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // Opaque up to three quarters of the radius, then fading to the rim: distance 0.75
            // gives alpha 1, 0.9 gives 0.4, and 1 or more gives 0.
            float a = Mathf::Clamp01((1.0f - d) / 0.25f);
            t->SetPixel(x, y, Color(1, 1, 1, a));
        }
    shared = t;
    return t;
}

}  // namespace

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

// Does nothing while already playing, so a running cycle is not restarted. Particles still alive
// from an earlier run are kept. Clearing the finished flag lets the stop action run again for this
// run.
void ParticleSystem::Play() {
    if (_playing) return;
    _playing = true;
    _finished = false;
    _time = 0.0f;
    _cycle = 0;
    _rateCarry = 0.0f;
    _burstDone.assign(bursts.size(), 0);
}

void ParticleSystem::Stop() { _playing = false; }

void ParticleSystem::Clear() { _particles.clear(); }

// Stops silently at maxParticles: with 998 alive and a limit of 1000, a request for 5 adds 2. A
// zero or negative count adds nothing.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < maxParticles; ++i) Spawn();
}

// Directions lie in the xy plane. For a cone, the angle of the up axis is the centre: up (0, 1) is
// 90 degrees, so a coneAngle of 25 gives 65 to 115 degrees. The random draws come from the
// engine's shared generator, so changing their number or order changes what a seeded run produces.
void ParticleSystem::Spawn() {
    Random& rng = engine().random;
    Particle p;
    float angle;
    if (emitShape == ParticleShape::Cone) {
        Vector3 up = transform()->up();
        float base = std::atan2(up.y, up.x);
        angle = base + rng.Range(-coneAngle, coneAngle) * Mathf::Deg2Rad;
    } else {
        angle = rng.Range(0.0f, 2.0f * Mathf::PI);
    }
    Vector3 dir(std::cos(angle), std::sin(angle), 0.0f);
    // A startSpeed of 3 with a random fraction of 0.5 gives speeds from 1.5 to 4.5.
    float speed = startSpeed * (1.0f + rng.Range(-startSpeedRandom, startSpeedRandom));
    p.position = transform()->position() + dir * (shapeRadius * rng.Value());
    p.velocity = dir * speed;
    // The floor keeps the division by lifetime in Draw away from zero.
    p.lifetime = std::max(1e-3f, startLifetime);
    p.size = startSize;
    p.color = startColor;
    _particles.push_back(p);
}

void ParticleSystem::Update() { Simulate(engine().time.deltaTime()); }

// The old particles move before new ones are emitted, so a particle spawned in this step keeps age
// 0 and its start position until the next one. Removing the dead first also frees room under
// maxParticles for the new.
void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move the live particles; the dead ones go.
    const float g = gravityModifier * kGravity;
    for (auto& p : _particles) {
        p.age += dt;
        // Velocity changes before position, so the move already uses this step's gravity.
        p.velocity.y += g * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (_playing) {
        _time += dt;
        // Each burst fires once per cycle, as soon as the cycle's time reaches it.
        if (_burstDone.size() < bursts.size()) _burstDone.resize(bursts.size(), 0);
        for (size_t i = 0; i < bursts.size(); ++i) {
            // The mark holds the cycle number plus one, which leaves 0 for "not fired yet". Bursts
            // are tested before the wrap below, so with duration 1 a burst at 0.95 still fires
            // when a step takes the time from 0.94 to 1.01.
            if (_burstDone[i] != static_cast<size_t>(_cycle) + 1 && bursts[i].time <= _time) {
                _burstDone[i] = static_cast<size_t>(_cycle) + 1;
                Emit(bursts[i].count);
            }
        }
        // The fraction of a particle left over is carried on, or low rates would emit nothing: at
        // 10 per second and 0.016 s steps, 0.16 is added each time, and the seventh step reaches
        // 1.12, emits one and keeps 0.12.
        _rateCarry += rateOverTime * dt;
        int n = static_cast<int>(_rateCarry);
        _rateCarry -= static_cast<float>(n);
        Emit(n);
        if (_time >= duration) {
            if (looping) {
                // Keeps the overshoot so that cycles do not drift: 1.01 with duration 1 goes on
                // from 0.01. The lower bound avoids a division by zero.
                _time = std::fmod(_time, std::max(duration, 1e-3f));
                ++_cycle;
            } else {
                _playing = false;
            }
        }
    }
    // The effect ends only when emission has stopped and the last particle is gone. The time test
    // leaves out a system that never played, and the flag makes the stop action run once per Play.
    if (!_playing && _particles.empty() && !_finished && _time > 0.0f) {
        _finished = true;
        if (stopAction == ParticleStopAction::Destroy && sceneObject()) sceneObject()->scene()->Destroy(sceneObject());
        else if (stopAction == ParticleStopAction::Disable && sceneObject()) sceneObject()->SetActive(false);
    }
}

void ParticleSystem::Draw(DrawContext& ctx) {
    if (_particles.empty()) return;
    // Resolved on the first draw that has live particles, then kept for later frames.
    if (!_texture) _texture = texture.empty() ? DefaultDot() : LoadTextureOrPlaceholder(ResourcesOf(*this), texture.path, sceneObject()->Path());
    SDL_Texture* gpu = ctx.system.TextureOf(*_texture);
    if (!gpu) return;
    const Color mat = MaterialColor();
    ctx.batch.Use(gpu);
    for (const auto& p : _particles) {
        float t = Mathf::Clamp01(p.age / p.lifetime);
        Color c = p.color * Color::Lerp(Color::white(), colorOverLifetimeEnd, t) * mat;
        // Size 0.2 with an end multiplier of 0.5 has, halfway through life, a multiplier of 0.75
        // and so a half size of 0.075 world units.
        float half = p.size * Mathf::LerpUnclamped(1.0f, sizeOverLifetimeEnd, t) * 0.5f;
        float px, py, depth;
        if (!ctx.ProjectCamera(ctx.localToCamera.MultiplyPoint3x4(p.position), px, py, &depth)) continue;
        float r = half * ctx.view.PixelsPerUnitAt(depth);
        // Skips quads too small to show, and with them zero or negative sizes.
        if (r <= 0.05f) continue;
        SDL_Color sc = GeometryBatch::ToSdl(c);
        // The first corner's index anchors the quad; its two triangles share the diagonal from b
        // to b + 2.
        int b = ctx.batch.Vertex(px - r, py - r, sc, 0, 0);
        ctx.batch.Vertex(px + r, py - r, sc, 1, 0);
        ctx.batch.Vertex(px + r, py + r, sc, 1, 1);
        ctx.batch.Vertex(px - r, py + r, sc, 0, 1);
        ctx.batch.Triangle(b, b + 1, b + 2);
        ctx.batch.Triangle(b, b + 2, b + 3);
    }
}

}  // namespace eng

namespace {

// Builds a local list and moves it to the output only at the end, so a failure leaves the previous
// bursts untouched. Missing keys are accepted: {"time": 0.5} passes the type check and gets the
// count 10.
eng::Status LoadBursts(std::vector<eng::ParticleBurst>& out, std::string_view text) {
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_array()) {
        return eng::Status::Fail("bursts must be a list of {\"time\": seconds, \"count\": n}");
    }
    std::vector<eng::ParticleBurst> bursts;
    for (auto& b : j) {
        if (!b.is_object() || !b.value("time", nlohmann::json(0.0)).is_number() ||
            !b.value("count", nlohmann::json(0)).is_number_integer()) {
            return eng::Status::Fail("a burst must be {\"time\": seconds, \"count\": whole number}");
        }
        eng::ParticleBurst pb;
        pb.time = b.value("time", 0.0f);
        pb.count = b.value("count", 10);
        if (pb.count < 0 || pb.time < 0) return eng::Status::Fail("a burst's time and count cannot be negative");
        bursts.push_back(pb);
    }
    out = std::move(bursts);
    return eng::Status::Ok();
}

// Writes the same list form that LoadBursts reads.
std::string SaveBursts(const std::vector<eng::ParticleBurst>& bursts) {
    nlohmann::json j = nlohmann::json::array();
    for (auto& b : bursts) j.push_back({{"time", b.time}, {"count", b.count}});
    return j.dump();
}

}  // namespace

// The enum names map to the numbers of the enum declarations, so both must change together. The
// last three fields are inherited from Renderer; a pointer to such a member has the base class's
// type, and they name their value type explicitly.
ENG_COMPONENT(eng::ParticleSystem, "ParticleSystem") {
    using eng::ParticleSystem;
    r.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSpeedRandom", &ParticleSystem::startSpeedRandom)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("rateOverTime", &ParticleSystem::rateOverTime)
        .Custom<std::vector<eng::ParticleBurst>>("bursts", &ParticleSystem::bursts, LoadBursts, SaveBursts)
        .EnumField("emitShape", &ParticleSystem::emitShape, {{"Circle", 0}, {"Cone", 1}})
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("colorOverLifetimeEnd", &ParticleSystem::colorOverLifetimeEnd)
        .Field("sizeOverLifetimeEnd", &ParticleSystem::sizeOverLifetimeEnd)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .EnumField("stopAction", &ParticleSystem::stopAction, {{"None", 0}, {"Disable", 1}, {"Destroy", 2}})
        .Field("texture", &ParticleSystem::texture)
        .Field<int>("sortingOrder", &ParticleSystem::sortingOrder)
        .Field<bool>("castShadows", &ParticleSystem::castShadows)
        .Field<eng::ResourcePath>("material", &ParticleSystem::materialPath);
}
