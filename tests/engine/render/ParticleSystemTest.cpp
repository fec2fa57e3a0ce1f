// Particle effects: bursts, steady emission, lifetimes, and effects that remove themselves.
#include "RenderFixture.h"
#include "engine/render/ParticleSystem.h"

namespace eng::test {
namespace {

using Particles = RenderFixture;

TEST_F(Particles, BurstEmitsOnceAndDiesAfterItsLifetime) {
    SceneObject* o = engine->scene().CreateObject("Effect");
    auto* ps = o->AddComponent<ParticleSystem>();  // plays on awake
    ps->bursts = {{0.0f, 25}, {0.5f, 5}};
    ps->startLifetime = 1.0f;
    ps->duration = 1.0f;
    ps->maxParticles = 28;
    ps->stopAction = ParticleStopAction::Destroy;
    Ref<SceneObject> ref(o);
    engine->Frame();
    EXPECT_EQ(ps->particleCount(), 25);
    for (int i = 0; i < 30; ++i) engine->Frame();  // past 0.5 s: the second burst, capped at 28
    EXPECT_EQ(ps->particleCount(), 28);
    for (int i = 0; i < 60 && ref; ++i) engine->Frame();
    EXPECT_FALSE(ref) << "the effect should remove itself once every particle is gone";
}

TEST_F(Particles, RateEmitsPerSecondAndGravityPullsDown) {
    SceneObject* o = engine->scene().CreateObject("Fountain");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->rateOverTime = 30;
    ps->looping = true;
    ps->startLifetime = 10;
    ps->startSpeed = 0;
    ps->startSpeedRandom = 0;
    ps->gravityModifier = 1;
    for (int i = 0; i < 60; ++i) engine->Frame();
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    ASSERT_FALSE(ps->particles().empty());
    EXPECT_LT(ps->particles().front().position.y, -3.0f);  // ~1 s of free fall: about -4.9
    ps->Stop();
    for (int i = 0; i < 60; ++i) engine->Frame();
    EXPECT_NEAR(ps->particleCount(), 30, 1);  // stopping ends emission, not the live particles
    EXPECT_TRUE(ps->isAlive());
}

}  // namespace
}  // namespace eng::test
