/*
 * Checks the aiming helper that returns a turn as a vector, and the table-based gradient noise.
 * Expected turns are the vector part of a quaternion, the axis times the sine of half the angle.
 * The noise tests share one small table built from a fixed seed and compare heights with each
 * other or with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "toolkit/BodyUtil.h"
#include "toolkit/PerlinNoise.h"

using namespace eng;

TEST(TorqueSpring, TargetStraightAheadNeedsNoTurn) {
    Engine engine;
    SceneObject* o = engine.scene().CreateObject("Head");
    o->transform()->SetPosition({1, 2, 3});
    // The target is 7 units along +z from the head, exactly where an unrotated object faces.
    Vector3 v = BodyUtil::TorqueSpring(*o->transform(), {1, 2, 10}, true);
    EXPECT_NEAR(v.Magnitude(), 0.0f, 1e-6f);
}

TEST(TorqueSpring, GivesTheShorterRotationTowardsTheTarget) {
    Engine engine;
    SceneObject* parent = engine.scene().CreateObject("Body");
    SceneObject* o = engine.scene().CreateObject("Head", parent);
    // Target to the right: a quarter turn about +y, vector part (0, sin 45°, 0).
    Vector3 v = BodyUtil::TorqueSpring(*o->transform(), {5, 0, 0}, true);
    EXPECT_NEAR(v.x, 0.0f, 1e-5f);
    EXPECT_NEAR(v.y, std::sin(Mathf::PI / 4), 1e-5f);
    EXPECT_NEAR(v.z, 0.0f, 1e-5f);

    // A rotation stored with a negative w (350° about y) still gives the short 30° turn, positive.
    o->transform()->SetRotation(Quaternion::AngleAxis(350, Vector3::up()));
    ASSERT_LT(o->transform()->rotation().w, 0.0f);
    // The head faces 10° left of +z and the target lies 20° right of it, so the turn is 30° and
    // the result is sin 15°, about 0.259.
    Vector3 w = BodyUtil::TorqueSpring(*o->transform(), {std::sin(20 * Mathf::Deg2Rad), 0, std::cos(20 * Mathf::Deg2Rad)}, true);
    EXPECT_NEAR(w.x, 0.0f, 1e-5f);
    EXPECT_NEAR(w.y, std::sin(15 * Mathf::Deg2Rad), 1e-5f);
    EXPECT_NEAR(w.z, 0.0f, 1e-5f);

    // world = false turns the direction by the parent's rotation first.
    o->transform()->SetRotation(Quaternion::identity());
    // Turns the head along with its parent, so both now face -x. In the local case the +z
    // direction is turned to -x as well, which leaves nothing to correct.
    parent->transform()->SetRotation(Quaternion::Euler(0, -90, 0));
    o->transform()->SetLocalRotation(Quaternion::identity());
    Vector3 local = BodyUtil::TorqueSpring(*o->transform(), {0, 0, 5}, false);
    Vector3 world = BodyUtil::TorqueSpring(*o->transform(), {0, 0, 5}, true);
    EXPECT_NEAR(world.y, std::sin(Mathf::PI / 4), 1e-5f);  // the head faces -x; the target is a right turn
    EXPECT_NEAR(local.Magnitude(), 0.0f, 1e-5f);           // turned by the parent, it lies straight ahead
}

class PerlinNoiseTest : public ::testing::Test {
protected:
    // Has to stay above the noise, whose constructor draws from it; members are initialised in the
    // order they are declared.
    Random random{7};
    // A 4 by 4 table over a width of 8 gives cells of size 2, and the pattern repeats every 8
    // units.
    PerlinNoise noise{0.5f, 1, 4, 8.0f, random};
};

TEST_F(PerlinNoiseTest, TableHoldsUnitGradients) {
    ASSERT_EQ(noise.vectorTable.size(), 16u);
    for (Vector2 g : noise.vectorTable) EXPECT_NEAR(g.Magnitude(), 1.0f, 1e-5f);
}

TEST_F(PerlinNoiseTest, CellCornersAreZeroAndTheTableRepeats) {
    const auto& t = noise.vectorTable;
    // Multiples of 2 are cell corners, where the offset to the corner's own gradient is zero, and
    // so is the height. Values such as -6 and 16 also cover wrapping.
    for (float x : {0.0f, 2.0f, 4.0f, -6.0f, 16.0f})
        for (float z : {0.0f, 2.0f, -2.0f, 10.0f})
            EXPECT_NEAR(PerlinNoise::GetHeight(x, z, t, 4, 8.0f), 0.0f, 1e-6f) << x << "," << z;
    float h = PerlinNoise::GetHeight(1.3f, 0.7f, t, 4, 8.0f);
    // Without this the repeat check below could pass by comparing zero with zero.
    EXPECT_NE(h, 0.0f);
    EXPECT_NEAR(PerlinNoise::GetHeight(1.3f + 8.0f, 0.7f - 16.0f, t, 4, 8.0f), h, 1e-5f);
    // A tiny negative coordinate wraps to the table's start instead of reading past its end.
    EXPECT_NEAR(PerlinNoise::GetHeight(-1e-9f, 0.7f, t, 4, 8.0f), PerlinNoise::GetHeight(0, 0.7f, t, 4, 8.0f), 1e-5f);
    // An empty table of size 0 has to give a height of zero.
    EXPECT_EQ(PerlinNoise::GetHeight(1, 1, {}, 0, 8.0f), 0.0f);
}

TEST_F(PerlinNoiseTest, OctavesWeightByPersistence) {
    const auto& t = noise.vectorTable;
    float h1 = PerlinNoise::GetHeight(1.3f, 0.7f, t, 4, 8.0f);
    // The second octave samples at doubled coordinates: 1.3 becomes 2.6 and 0.7 becomes 1.4.
    float h2 = PerlinNoise::GetHeight(2.6f, 1.4f, t, 4, 8.0f);
    EXPECT_FLOAT_EQ(noise.GetValue(1.3f, 0.7f), h1);
    noise.octaves = 2;
    // The weights are 1 and 0.5, and the sum is divided by their total of 1.5 to keep the range of
    // a single octave.
    EXPECT_NEAR(noise.GetValue(1.3f, 0.7f), (h1 + 0.5f * h2) / 1.5f, 1e-6f);
    noise.octaves = 0;
    // With no octaves both the sum and the total weight are zero, and 0 / 0 is NaN.
    EXPECT_TRUE(std::isnan(noise.GetValue(1.3f, 0.7f)));
}

TEST(PerlinNoiseInterpolate, SmoothStepsBetweenValues) {
    EXPECT_EQ(PerlinNoise::Interpolate(2, 6, 0), 2);
    EXPECT_EQ(PerlinNoise::Interpolate(2, 6, 1), 6);
    EXPECT_EQ(PerlinNoise::Interpolate(2, 6, 0.5f), 4);
    // The blend is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625, where a straight line would give
    // 0.25.
    EXPECT_FLOAT_EQ(PerlinNoise::Interpolate(0, 1, 0.25f), 0.15625f);
}

TEST(PerlinNoiseTable, DrawsFromTheEngineRandomNumbers) {
    Engine a(EngineOptions{true, 1.0f / 60.0f, 3});
    PerlinNoise n1(0.5f, 2, 8, 4.0f, a.random);
    // An engine with equal options has to repeat the same draws. A generator shared between
    // engines would carry on from the first table and give a different one.
    Engine b(EngineOptions{true, 1.0f / 60.0f, 3});
    PerlinNoise n2(0.5f, 2, 8, 4.0f, b.random);
    EXPECT_EQ(n1.vectorTable, n2.vectorTable);
}
