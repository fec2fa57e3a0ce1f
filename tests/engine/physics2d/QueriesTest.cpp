/*
 * Checks the 2D ray and point queries against one fixed scene: a box without a body and a circle
 * with a kinematic body, laid out along the x axis. The fixture builds the scene anew for each
 * test, so a test may change layers, flags or sizes freely. No test runs a frame. The queries must
 * therefore answer from the current state of the components and not from a finished simulation
 * step.
 */
#include "PhysicsFixture.h"
#include "engine/physics2d/EdgeCollider2D.h"

namespace physics_test {

class QueriesTest : public PhysicsTest {
protected:
    QueriesTest() {
        box = Ground({0, 0}, {2, 2}, "Box");            // x in [-1, 1]
        circle = Ball({4, 0}, 1.0f, "Circle")->GetComponent<CircleCollider2D>();  // x in [3, 5]
        circle->attachedRigidbody();
        circle->GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    }
    BoxCollider2D* box;
    CircleCollider2D* circle;
};

TEST_F(QueriesTest, RayReportsEveryColliderNearestFirst) {
    auto hits = physics.RaycastAll({-5, 0}, {1, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider.get(), box);
    EXPECT_NEAR(hits[0].point.x, -1.0f, 0.02f);
    // The ray starts at x = -5 and meets the box face at -1, hence 4. The circle begins at x = 3,
    // hence 8 for the second hit.
    EXPECT_NEAR(hits[0].distance, 4.0f, 0.02f);
    EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-4f);
    // The box has no body, and the hit says so with a null reference.
    EXPECT_EQ(hits[0].rigidbody.get(), nullptr);
    EXPECT_EQ(hits[1].collider.get(), circle);
    EXPECT_NEAR(hits[1].distance, 8.0f, 0.02f);
    EXPECT_EQ(hits[1].rigidbody.get(), circle->attachedRigidbody());

    auto limited = physics.RaycastAll({-5, 0}, {1, 0}, 10.0f);
    ASSERT_EQ(limited.size(), 2u);
    // The fraction is distance over ray length: 8 / 10 = 0.8.
    EXPECT_NEAR(limited[1].fraction, 0.8f, 0.005f);
    // A length of 3 ends at x = -2, short of the box.
    EXPECT_EQ(physics.RaycastAll({-5, 0}, {1, 0}, 3.0f).size(), 0u);
    EXPECT_EQ(physics.RaycastAll({-5, 0}, {-1, 0}).size(), 0u);
}

TEST_F(QueriesTest, OriginInsideAColliderIsAHitAtTheOrigin) {
    auto hits = physics.RaycastAll({0.5f, 0.25f}, {2, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider.get(), box);
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].fraction, 0.0f);
    EXPECT_EQ(hits[0].point, Vector2(0.5f, 0.25f));
    // The origin lies inside, so there is no surface to take a normal from. The hit gets the
    // reversed unit direction: {2, 0} gives {-1, 0}.
    EXPECT_EQ(hits[0].normal, Vector2(-1, 0));
    EXPECT_EQ(hits[1].collider.get(), circle);

    physics.queriesStartInColliders = false;
    // The box around the origin no longer counts, which leaves the circle.
    EXPECT_EQ(physics.RaycastAll({0.5f, 0.25f}, {1, 0}).size(), 1u);
}

TEST_F(QueriesTest, ZeroDirectionIsAPointQuery) {
    struct Case { Vector2 at; size_t hits; };
    // {2, 0} lies in the gap between the box edge at 1 and the circle edge at 3. The last case
    // sits just inside a box corner.
    for (Case c : {Case{{0, 0}, 1}, Case{{4.5f, 0.5f}, 1}, Case{{2, 0}, 0}, Case{{-0.99f, 0.99f}, 1}}) {
        auto hits = physics.RaycastAll(c.at, {0, 0});
        ASSERT_EQ(hits.size(), c.hits) << c.at.x << "," << c.at.y;
        if (c.hits) {
            EXPECT_EQ(hits[0].point, c.at);
            EXPECT_EQ(hits[0].distance, 0.0f);
        }
    }
    EXPECT_EQ(physics.OverlapPoint({4, 0}), circle);
    EXPECT_EQ(physics.OverlapPoint({2, 0}), nullptr);
}

TEST_F(QueriesTest, MasksAndTriggersFilterHits) {
    circle->sceneObject()->layer = 2;  // the layer rays skip by default
    EXPECT_EQ(physics.RaycastAll({-5, 0}, {1, 0}).size(), 1u);
    EXPECT_EQ(physics.RaycastAll({-5, 0}, {1, 0}, Physics2D::Infinity, Physics2D::AllLayers).size(), 2u);
    EXPECT_EQ(physics.RaycastAll({-5, 0}, {1, 0}, Physics2D::Infinity, 1 << 2).size(), 1u);
    box->isTrigger = true;
    physics.queriesHitTriggers = false;
    // The mask lets both through, but the box is now a trigger and is dropped.
    EXPECT_EQ(physics.RaycastAll({-5, 0}, {1, 0}, Physics2D::Infinity, Physics2D::AllLayers).size(), 1u);
}

TEST_F(QueriesTest, QueriesSeeChangesMadeInTheSameFrame) {
    box->sceneObject()->transform()->SetPosition({10, 0, 0});
    circle->radius = 0.1f;
    EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(physics.OverlapPoint({10, 0}), box);
    // The point is 0.5 from the circle's centre: inside the old radius of 1, outside the new 0.1.
    EXPECT_EQ(physics.OverlapPoint({4.5f, 0}), nullptr);
}

}  // namespace physics_test
