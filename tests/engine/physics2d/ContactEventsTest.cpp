/*
 * Checks that touches and trigger overlaps reach components as paired callbacks: an enter, stays
 * while it lasts, then an exit, on both objects involved. Tests that need the callbacks attach a
 * listener (EventLog from the fixture, or Destroyer or PartnerLog from here), step the world and
 * read back what it recorded. When the listener is attached matters, because it hears nothing from
 * before that. Other tests judge by height alone whether a ball was held up or fell through.
 */
#include <algorithm>
#include <map>

#include "PhysicsFixture.h"
#include "engine/core/Scene.h"

namespace physics_test {

TEST_F(PhysicsTest, BallThatLandsAndRollsOffGetsEnterStayExitOnce) {
    Ground({0, 0}, {2, 0.2f});
    // The gap below the ball is 0.65 - 0.25 - 0.1 = 0.3 and the platform ends at x = 1, so two
    // seconds are enough to land, roll off and drop below -1.
    Rigidbody2D* ball = Ball({-0.8f, 0.65f}, 0.25f);
    ball->SetVelocity({2.0f, 0.0f});
    auto* ballLog = ball->sceneObject()->AddComponent<EventLog>();
    auto* groundLog = engine.scene().Find("Ground")->AddComponent<EventLog>();

    Seconds(2.0f);

    EXPECT_EQ(ballLog->Folded(), "Enter Stay Exit");
    EXPECT_EQ(groundLog->Folded(), "Enter Stay Exit");
    // Folded() hides how many stays there were, so their number is checked separately.
    EXPECT_GT(ballLog->Count("Stay"), 3);
    // An ASSERT, because the test must stop here rather than index an empty vector below.
    ASSERT_EQ(ballLog->enters.size(), 1u);
    const Collision2D& c = ballLog->enters[0];
    EXPECT_EQ(c.gameObject()->name(), "Ground");
    // Seen from the receiver, gameObject() is the other party and otherCollider is the receiver's
    // own collider.
    EXPECT_EQ(c.otherCollider->sceneObject(), ball->sceneObject());
    EXPECT_EQ(c.rigidbody.get(), nullptr);  // the ground has no body of its own
    ASSERT_GT(c.contactCount(), 0);
    // Each side sees the normal pointing at itself.
    EXPECT_GT(c.GetContact(0).normal.y, 0.9f);
    EXPECT_LT(groundLog->enters[0].GetContact(0).normal.y, -0.9f);
    EXPECT_LT(ball->position().y, -1.0f);  // it left the platform and fell
}

TEST_F(PhysicsTest, TriggerReportsEnterStayExitToBothSidesWithoutColliding) {
    BoxCollider2D* zone = Ground({0, 0}, {2, 0.5f}, "Zone");
    zone->isTrigger = true;
    Rigidbody2D* ball = Ball({0, 1.0f}, 0.2f);
    auto* zoneLog = zone->sceneObject()->AddComponent<EventLog>();
    auto* ballLog = ball->sceneObject()->AddComponent<EventLog>();

    Seconds(1.5f);

    EXPECT_EQ(zoneLog->Folded(), "TriggerEnter TriggerStay TriggerExit");
    EXPECT_EQ(ballLog->Folded(), "TriggerEnter TriggerStay TriggerExit");
    ASSERT_EQ(zoneLog->triggerOthers.size(), 1u);
    EXPECT_EQ(zoneLog->triggerOthers[0]->sceneObject(), ball->sceneObject());
    // Each side is handed the other's collider, not its own.
    EXPECT_EQ(ballLog->triggerOthers[0].get(), zone);
    EXPECT_LT(ball->position().y, -1.0f);  // fell through
}

TEST_F(PhysicsTest, CollisionsReachTheBodyObjectOfAChildCollider) {
    Ground({0, 0}, {4, 0.2f});
    SceneObject* root = Object("Cob", {0, 1});
    root->AddComponent<Rigidbody2D>();
    SceneObject* child = Object("Shape", {0, 1}, root);
    child->AddComponent<CircleCollider2D>()->radius = 0.2f;
    // The body is on the root and the collider on the child, so one touch has to be delivered to
    // two objects on the same side.
    auto* rootLog = root->AddComponent<EventLog>();
    auto* childLog = child->AddComponent<EventLog>();
    Seconds(1.0f);
    EXPECT_EQ(rootLog->Folded(), "Enter Stay");
    EXPECT_EQ(childLog->Folded(), "Enter Stay");
}

// Destroys the other party (now) and its own body (at the end of the frame) on first touch.
class Destroyer : public Component {
public:
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++hits;
        // The ground goes at once, in the middle of the callback, while this object's body stays
        // until the frame ends. Just the Rigidbody2D is removed, not the object, so this component
        // lives on and hits can be read after the run.
        sceneObject()->scene()->DestroyImmediate(c.gameObject());
        sceneObject()->scene()->Destroy(GetComponent<Rigidbody2D>());
    }
    int hits = 0;
};

TEST_F(PhysicsTest, DestroyingBodiesInsideAContactCallbackIsSafe) {
    Ground({0, 0}, {4, 0.2f});
    Rigidbody2D* a = Ball({0, 0.5f}, 0.3f, "A");
    SceneObject* aObject = a->sceneObject();  // the body itself is gone by the end
    Ball({1.5f, 1.5f}, 0.3f, "B");
    auto* d = aObject->AddComponent<Destroyer>();
    Seconds(2.0f);
    EXPECT_EQ(d->hits, 1);
    EXPECT_EQ(engine.scene().Find("Ground"), nullptr);
    EXPECT_EQ(aObject->GetComponent<Rigidbody2D>(), nullptr);
    // B took no part in the first touch, so it must survive the removals around it.
    EXPECT_NE(engine.scene().Find("B"), nullptr);
}

TEST_F(PhysicsTest, IgnoredPairsPassThroughEachOther) {
    BoxCollider2D* ground = Ground({0, 0}, {4, 0.2f});
    Rigidbody2D* ignored = Ball({-1, 1}, 0.2f, "Ignored");
    Rigidbody2D* kept = Ball({1, 1}, 0.2f, "Kept");
    physics.IgnoreCollision(*ignored->GetComponent<CircleCollider2D>(), *ground);
    // Asked with the arguments swapped, because ignoring applies to the pair and not to an order.
    EXPECT_TRUE(physics.GetIgnoreCollision(*ground, *ignored->GetComponent<CircleCollider2D>()));
    Seconds(1.0f);
    EXPECT_LT(ignored->position().y, -1.0f);
    // A ball held by the ground rests at 0.1 + 0.2 = 0.3.
    EXPECT_GT(kept->position().y, 0.2f);

    // Ignoring a pair that already touches ends the contact; the body then falls.
    auto* log = kept->sceneObject()->AddComponent<EventLog>();
    physics.IgnoreCollision(*kept->GetComponent<CircleCollider2D>(), *ground);
    Seconds(1.0f);
    // The listener was added during the touch and no frame ran before the pair was ignored, so it
    // hears neither "Enter" nor "Stay".
    EXPECT_EQ(log->Folded(), "Exit");
    EXPECT_LT(kept->position().y, -1.0f);
}

TEST_F(PhysicsTest, LayerMatrixKeepsLayersApart) {
    Ground({0, 0}, {4, 0.2f});
    Rigidbody2D* ghost = Ball({0, 1}, 0.2f, "Ghost");
    ghost->sceneObject()->layer = 9;
    physics.IgnoreLayerCollision(0, 9);
    // Set as (0, 9) and read as (9, 0): the matrix is symmetric.
    EXPECT_TRUE(physics.GetIgnoreLayerCollision(9, 0));
    Seconds(1.0f);
    EXPECT_LT(ghost->position().y, -1.0f);
}

TEST_F(PhysicsTest, AListenerJoiningATouchNobodyHeardHearsItFromTheNextStep) {
    Ground({0, 0}, {4, 0.2f});
    Rigidbody2D* ball = Ball({0, 0.6f}, 0.5f);
    Seconds(0.5f);  // resting, with no component handling contacts
    auto* log = ball->sceneObject()->AddComponent<EventLog>();
    engine.Frame();
    EXPECT_EQ(log->Folded(), "Stay");
    // The other side hears it too, contact points and all.
    auto* groundLog = engine.scene().Find("Ground")->AddComponent<EventLog>();
    ball->SetVelocity({0, 5});
    // At speed 5 the ball is still about 0.8 up after 0.2 s, so it cannot land again and add an
    // "Enter".
    Seconds(0.2f);
    EXPECT_EQ(groundLog->Folded(), "Stay Exit");
    EXPECT_EQ(log->Folded(), "Stay Exit");
}

// Checks, per other collider, that callbacks come as Enter, Stay..., Exit, and counts the touches
// open now.
class PartnerLog : public Component {
public:
    void OnCollisionEnter2D(const Collision2D& c) override { Note(c, 'E'); }
    void OnCollisionStay2D(const Collision2D& c) override { Note(c, 'S'); }
    void OnCollisionExit2D(const Collision2D& c) override { Note(c, 'X'); }
    // A partner counts as open while the last callback about it was not an exit.
    int Open() const {
        return static_cast<int>(std::count_if(last.begin(), last.end(), [](auto& kv) { return kv.second != 'X'; }));
    }
    std::map<uint64_t, char> last;
    int faults = 0, enters = 0;

private:
    void Note(const Collision2D& c, char kind) {
        // try_emplace leaves an existing entry alone and starts an unseen partner at 'X', so the
        // first callback about it has to be an enter.
        char& l = last.try_emplace(c.collider->InstanceId(), 'X').first->second;
        // An enter needs a closed touch; a stay or an exit needs an open one. E S X E passes,
        // while a second E without an X between counts as a fault.
        bool fits = kind == 'E' ? l == 'X' : l != 'X';
        // Enters and stays must also carry contact points; an exit may have none.
        if (!fits || (kind != 'X' && c.contactCount() == 0)) ++faults;
        enters += kind == 'E';
        l = kind;
    }
};

TEST_F(PhysicsTest, TouchesComingAndGoingInAPileStayPaired) {
    std::vector<PartnerLog*> logs;
    logs.push_back(Ground({0, 0}, {4, 0.2f})->sceneObject()->AddComponent<PartnerLog>());
    logs.push_back(Ground({-2, 2}, {0.2f, 4}, "Left")->sceneObject()->AddComponent<PartnerLog>());
    logs.push_back(Ground({2, 2}, {0.2f, 4}, "Right")->sceneObject()->AddComponent<PartnerLog>());
    for (int i = 0; i < 150; ++i) {
        // Fifteen columns and ten rows, 0.24 apart. With a radius of 0.1 that leaves gaps of 0.04,
        // so no touch exists before the first step.
        Rigidbody2D* b = Ball({-1.7f + (i % 15) * 0.24f, 0.3f + (i / 15) * 0.24f}, 0.1f);
        b->sleepMode = RigidbodySleepMode2D::NeverSleep;
        // Speeds run from -3 to 3 and differ between neighbours in a row, which makes them
        // collide.
        b->SetVelocity({(i % 7) - 3.0f, 0});
        logs.push_back(b->sceneObject()->AddComponent<PartnerLog>());
    }
    Seconds(2.0f);
    int faults = 0, enters = 0, open = 0;
    for (auto* l : logs) {
        faults += l->faults;
        enters += l->enters;
        open += l->Open();
    }
    EXPECT_EQ(faults, 0);
    EXPECT_GT(enters, 500);  // both sides of many touches that began (and mostly ended) again
    // All colliders here carry a log, so each touching pair is open in two of them.
    EXPECT_EQ(open, 2 * static_cast<int>(physics.contactCount()));
}

}  // namespace physics_test
