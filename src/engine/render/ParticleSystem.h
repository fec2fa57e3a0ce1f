// eng::ParticleSystem: a particle effect — particles emitted in bursts and at a steady rate from its
// object's position, flying with a start speed in a random direction (a full circle, or a cone of
// `coneAngle` degrees around the object's up axis), pulled by gravity, and fading through colour and
// size over their lifetime. Particles live in world space, so a moving emitter leaves a trail.
// Effects are usually object templates: with `playOnAwake` the copy plays when it is cloned, and
// with `stopAction` Destroy it removes its object once it has finished.
//
// Random numbers come from the engine's seeded generator, so headless runs replay exactly.
#pragma once
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/math/Vector2.h"

namespace eng {

class Texture;

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    int count = 10;
};

enum class ParticleShape { Circle = 0, Cone = 1 };
enum class ParticleStopAction { None = 0, Disable = 1, Destroy = 2 };

class ParticleSystem final : public Renderer {
public:
    float duration = 1.0f;  // one cycle, seconds
    bool looping = false;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeed = 3.0f;
    float startSpeedRandom = 0.5f;  // fraction of startSpeed added or taken at random
    float startSize = 0.2f;         // diameter, world units
    Color startColor = Color::white();
    float gravityModifier = 0.0f;   // times the world's gravity (-9.81 on y)
    float rateOverTime = 0.0f;      // particles per second while playing
    std::vector<ParticleBurst> bursts;
    ParticleShape emitShape = ParticleShape::Circle;
    float coneAngle = 25.0f;        // degrees either side of the up axis
    float shapeRadius = 0.0f;       // particles start this far out at most
    Color colorOverLifetimeEnd = Color(1, 1, 1, 0);  // multiplies startColor, reached at death
    float sizeOverLifetimeEnd = 1.0f;                // size multiplier reached at death
    int maxParticles = 1000;
    ParticleStopAction stopAction = ParticleStopAction::None;
    ResourcePath texture;           // "" : a soft round dot

    void Play();
    void Stop();  // stops emitting; live particles finish their lives
    void Clear();
    // Emits `count` particles at once (outside the bursts).
    void Emit(int count);
    bool isPlaying() const { return _playing; }
    bool isAlive() const { return _playing || !_particles.empty(); }
    int particleCount() const { return static_cast<int>(_particles.size()); }
    float time() const { return _time; }
    // Advances the simulation (called every frame by Update with the scaled frame time).
    void Simulate(float dt);

    void Awake() override;
    void Update() override;
    void Draw(DrawContext& ctx) override;
    bool WorldSpace() const override { return true; }

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.2f;
        Color color;
    };
    const std::vector<Particle>& particles() const { return _particles; }

private:
    void Spawn();
    std::vector<Particle> _particles;
    std::vector<size_t> _burstDone;  // cycle index each burst last fired in, +1
    float _time = 0.0f;
    float _rateCarry = 0.0f;
    int _cycle = 0;
    bool _playing = false;
    bool _finished = false;
    std::shared_ptr<Texture> _texture;
};

}  // namespace eng
