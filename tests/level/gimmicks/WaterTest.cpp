// The water emitter's bursts and pool, the droplets' life time and fall test, ignored colliders,
// and the water camera's sprite over the visible play plane.
#include <gtest/gtest.h>

#include "../GameWorld.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "level/LevelWaterCamera.h"
#include "level/gimmicks/LevelWater.h"
#include "level/gimmicks/LevelWaterItem.h"

using namespace leveltest;

namespace {

// Emits droplets from a template written as test content, then checks burst timing, pooling,
// release and ignored collisions, and separately the fit of the water sprite to the camera view.
// DropTemplate must run before an emitter's first frame, since the emitter loads its droplets by
// that path. Droplets live under the emitter's itemRoot; released ones stay there inactive and
// wait in its pools list until Get hands them out again.
class WaterTest : public GameWorld {
protected:
    void SetUp() override {
        ASSERT_NE(BuildLevel(), nullptr);
        Frames(1);
    }
    // A droplet template whose drops float (no gravity) unless `falls`.
    void DropTemplate(float duration, bool falls = false, bool trigger = false) {
        // The path is the same on each call, so a later call replaces the earlier template. A
        // duration of -1 gives droplets with no life time.
        WriteContent("TestItems/Drop.json", R"({"name": "Drop", "components": [
            {"type": "Rigidbody2D", "fields": {"mass": 0.05, "gravityScale": )" + std::string(falls ? "1" : "0") + R"(}},
            {"type": "CircleCollider2D", "fields": {"radius": 0.12, "isTrigger": )" + std::string(trigger ? "true" : "false") + R"(}},
            {"type": "LevelWaterItem", "fields": {"collider": "", "rigidbody": "", "duration": )" +
                                                     std::to_string(duration) + "}}]}");
    }
    LevelWater* Emitter(float duration, eng::Vector2 at = {0, 0}) {
        eng::SceneObject* o = Object("Tap", at);
        auto* w = o->AddComponent<LevelWater>();
        w->itemTemplate = {"TestItems/Drop"};
        // This is the time between bursts, not the life time of a droplet, which comes from the
        // template.
        w->duration = duration;
        w->power = 0.0f;
        return w;
    }
    // Counts active children rather than all children, because a released droplet remains under
    // itemRoot. Callers step at least one frame before using it, as Emitter does not set itemRoot
    // itself.
    static int Active(const LevelWater* w) {
        int n = 0;
        eng::SceneObject* root = w->itemRoot->sceneObject();
        for (size_t i = 0; i < root->childCount(); ++i) n += root->GetChild(i)->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(WaterTest, BurstsOfFourFromTheFirstFrameThenEachTimeTheCountdownRunsOut) {
    DropTemplate(-1);
    LevelWater* w = Emitter(0.5f);
    Frames(1);
    EXPECT_EQ(w->itemCount(), 4);
    Frames(28);  // just under 0.5 s
    EXPECT_EQ(w->itemCount(), 4);
    // Now 31 frames have passed since the first burst, about 0.52 s at 60 frames a second. One
    // countdown of 0.5 s has run out, so there are two bursts of four.
    Frames(3);
    EXPECT_EQ(w->itemCount(), 8);
    for (int i = 0; i < w->itemCount(); ++i) {
        auto* c = w->itemRoot->sceneObject()->GetChild(static_cast<size_t>(i))->GetComponent<eng::CircleCollider2D>();
        EXPECT_GE(c->radius, LevelWater::kMinRadius);
        EXPECT_LE(c->radius, LevelWater::kMaxRadius);
    }
}

TEST_F(WaterTest, AtTheLimitBurstsAddNothingAndTheFreeListIsReusedLastInFirstOut) {
    DropTemplate(-1, false, /*trigger=*/true);  // 400 bodies in one spot: no contacts to solve
    LevelWater* w = Emitter(0.0f);  // a burst every frame
    // At four per burst, 400 droplets take 100 frames. The five extra frames ask for bursts when
    // the limit is already reached.
    Frames(LevelWater::kMaxItems / LevelWater::kBurst + 5);
    EXPECT_EQ(w->itemCount(), LevelWater::kMaxItems);
    // With the limit reached and the free list empty, Get has nothing to give and returns null.
    EXPECT_EQ(w->Get(), nullptr);

    auto* a = w->itemRoot->sceneObject()->GetChild(3)->GetComponent<LevelWaterItem>();
    auto* b = w->itemRoot->sceneObject()->GetChild(7)->GetComponent<LevelWaterItem>();
    w->Release(a);
    w->Release(b);
    EXPECT_FALSE(a->sceneObject()->activeSelf());
    // Read after both releases, so any growth seen later would come from the Get calls.
    const size_t capacity = w->pools.capacity();
    EXPECT_EQ(w->Get(), b);  // last released, first out
    EXPECT_TRUE(b->sceneObject()->activeSelf());
    EXPECT_EQ(w->Get(), a);
    EXPECT_EQ(w->itemCount(), LevelWater::kMaxItems);  // reuse creates nothing
    EXPECT_EQ(w->pools.capacity(), capacity);          // and the free list does not grow
}

TEST_F(WaterTest, LifeTimeAndFallReleaseTheDroplet) {
    DropTemplate(2.0f);
    // A wait of 100 seconds keeps the emitter to its first burst, so the counts below concern the
    // same four droplets.
    LevelWater* timed = Emitter(100.0f);
    Frames(1);
    ASSERT_EQ(Active(timed), 4);
    // Together with the first frame this stays just below the 2 second life time; the next 0.2 s
    // crosses it.
    Seconds(1.9f);
    EXPECT_EQ(Active(timed), 4);
    Seconds(0.2f);
    EXPECT_EQ(Active(timed), 0);
    // Exactly four entries also shows that no droplet was put on the free list twice.
    EXPECT_EQ(timed->pools.size(), 4u);  // each once, though nothing else held them

    engine->scene().Destroy(timed->sceneObject());
    DropTemplate(-1, /*falls=*/true);
    // The emitter sits half a unit above the y = -10 limit, so the droplets have only a short way
    // to fall.
    LevelWater* unlimited = Emitter(100.0f, {0, -9.5f});
    Frames(1);
    Seconds(3.0f);  // no life time: they go only when they fall below y = -10
    EXPECT_EQ(Active(unlimited), 0);
    EXPECT_EQ(unlimited->pools.size(), 4u);
}

TEST_F(WaterTest, DropletsNeverCollideWithTheIgnoredCollidersAlsoWhenReused) {
    DropTemplate(-1);
    LevelWater* w = Emitter(100.0f, {0, 0});
    eng::SceneObject* glass = Object("Glass", {0, 0});
    auto* box = glass->AddComponent<eng::BoxCollider2D>();
    box->size = {3, 3};
    eng::SceneObject* wallObj = Object("Stone", {0, 0});
    // This box has the same size and place as the ignored one but is not in the list, so it shows
    // that the exception is limited to the listed colliders.
    auto* other = wallObj->AddComponent<eng::BoxCollider2D>();
    other->size = {3, 3};
    // Set before the first frame, because the first burst comes in that frame.
    w->ignoreColliders = {box};
    Frames(1);
    auto& physics = eng::Physics2D::Of(*engine);
    // Round 0 checks new droplets and releases them, and round 1 checks the same ones after reuse.
    // The final count of 4 proves that Get made no new droplets in between.
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < w->itemRoot->sceneObject()->childCount(); ++i) {
            auto* drop = w->itemRoot->sceneObject()->GetChild(i)->GetComponent<LevelWaterItem>();
            EXPECT_TRUE(physics.GetIgnoreCollision(*drop->collider, *box));
            EXPECT_FALSE(physics.GetIgnoreCollision(*drop->collider, *other));
            w->Release(drop);
        }
        for (int i = 0; i < 4; ++i) w->Get();
        Frames(1);
    }
    EXPECT_EQ(w->itemCount(), 4);
}

TEST_F(WaterTest, WaterSpriteCoversTheVisiblePlaneAsTheCameraMovesAndZooms) {
    eng::SceneObject* rig = Object("LevelWaterCamera", {0, 0});
    auto* water = rig->AddComponent<LevelWaterCamera>();
    eng::SceneObject* camObj = engine->scene().CreateObject("WaterCamera", rig);
    camObj->AddComponent<eng::Camera>();
    camObj->SetActive(false);
    eng::SceneObject* spriteObj = engine->scene().CreateObject("WaterSprite", rig);
    spriteObj->AddComponent<eng::SpriteRenderer>();
    spriteObj->SetActive(false);
    // The test assigns none of the component's fields. StartLevel has to find the two inactive
    // children, switch the camera on and create the texture.
    water->StartLevel();
    ASSERT_TRUE(water->waterCamera && water->waterSprite && water->renderTexture);
    EXPECT_TRUE(camObj->activeSelf());
    EXPECT_EQ(water->renderTexture->width(), 540);
    EXPECT_EQ(water->renderTexture->height(), 960);
    EXPECT_EQ(water->waterSprite->material()->GetTexture("_WaterTex"), water->renderTexture);

    // The visible height is twice the orthographic size, and the width follows the 540 to 960
    // shape. Size 8 gives a sprite of 9 by 16, and size 4 gives 4.5 by 8.
    const struct {
        eng::Vector3 pos;
        float size;
    } views[] = {{{0, 0, -10}, 8}, {{2, -3, -10}, 4}};
    for (const auto& v : views) {
        camera->transform()->SetPosition(v.pos);
        camera->orthographicSize = v.size;
        // The sprite and the water camera follow the main camera during a frame, so one must pass
        // before they are compared.
        Frames(1);
        eng::Transform* s = spriteObj->transform();
        EXPECT_NEAR(s->position().x, v.pos.x, 1e-3);
        EXPECT_NEAR(s->position().y, v.pos.y, 1e-3);
        EXPECT_NEAR(s->localScale().x, v.size * 2 * 540.0f / 960.0f, 1e-3);
        EXPECT_NEAR(s->localScale().y, v.size * 2, 1e-3);
        EXPECT_EQ(water->waterCamera->orthographicSize, v.size);
        EXPECT_NEAR(water->waterCamera->transform()->position().x, v.pos.x, 1e-4);
    }
}

}  // namespace
