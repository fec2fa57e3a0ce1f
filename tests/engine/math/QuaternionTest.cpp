// Rotation conventions: Euler order (z, then x, then y, in degrees), Euler angles back from a
// rotation (also next to gimbal lock), look rotations and interpolation.
#include <gtest/gtest.h>

#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace {

using eng::Quaternion;
using eng::Vector3;

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}
// Same rotation (q and -q are the same): the axes land within about 0.01 degrees.
void ExpectSameRotation(Quaternion a, Quaternion b, const std::string& what = "") {
    SCOPED_TRACE(what);
    for (Vector3 v : {Vector3::right(), Vector3::up(), Vector3::forward()}) ExpectNear(a * v, b * v, 2e-4f);
}

TEST(QuaternionTest, EulerTurnsAboutZThenXThenY) {
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
    ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
    ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
    Quaternion composed = Quaternion::Euler(0, 30, 0) * Quaternion::Euler(20, 0, 0) * Quaternion::Euler(0, 0, 10);
    ExpectSameRotation(Quaternion::Euler(20, 30, 10), composed);
    // z first: right turns to up about z, then x leaves it on the y/z plane, then y turns that.
    Vector3 v = Quaternion::Euler(90, 90, 90) * Vector3::right();
    ExpectNear(v, Quaternion::Euler(0, 90, 0) * (Quaternion::Euler(90, 0, 0) * Vector3::up()));
}

TEST(QuaternionTest, EulerAnglesGivesBackTheAnglesInZeroTo360) {
    ExpectNear(Quaternion::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, 1e-3f);
    ExpectNear(Quaternion::Euler(-10, -20, -30).EulerAngles(), {350, 340, 330}, 1e-3f);
    ExpectNear(Quaternion::identity().EulerAngles(), {0, 0, 0});
}

TEST(QuaternionTest, EulerAnglesRoundTripsIncludingNearGimbalLock) {
    const Vector3 cases[] = {
        {0, 0, 0},     {45, 45, 45},   {-60, 170, -100}, {89.9f, 30, 40}, {89.99f, -75, 20},
        {90, 30, 0},   {90, 30, 50},   {-90, 10, 80},    {-89.95f, 200, 5}, {270, 0, 45},
        {179, 181, -1}, {30, 360, 720},
    };
    for (Vector3 e : cases) {
        Quaternion q = Quaternion::Euler(e);
        Vector3 back = q.EulerAngles();
        for (float c : {back.x, back.y, back.z}) {
            EXPECT_GE(c, 0.0f);
            EXPECT_LT(c, 360.0f);
        }
        ExpectSameRotation(Quaternion::Euler(back), q,
                           "euler " + std::to_string(e.x) + " " + std::to_string(e.y) + " " + std::to_string(e.z));
    }
}

TEST(QuaternionTest, EulerAnglesStaysAccurateAllTheWayIntoGimbalLock) {
    for (float sign : {1.0f, -1.0f})
        for (float offset = 1.0f; offset > 1e-6f; offset *= 0.5f) {
            Quaternion q = Quaternion::Euler(sign * (90.0f - offset), 123.0f, -37.0f);
            ExpectSameRotation(Quaternion::Euler(q.EulerAngles()), q, "offset " + std::to_string(offset));
        }
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpClose) {
    Quaternion q = Quaternion::LookRotation(Vector3::right());
    ExpectNear(q * Vector3::forward(), Vector3::right());
    ExpectNear(q * Vector3::up(), Vector3::up());

    // An up hint that is not perpendicular is projected onto the plane across forward.
    Quaternion tilted = Quaternion::LookRotation({0, 0, 2}, {0, 1, 1});
    ExpectNear(tilted * Vector3::forward(), Vector3::forward());
    ExpectNear(tilted * Vector3::up(), Vector3::up());

    Quaternion down = Quaternion::LookRotation(Vector3::down(), Vector3::forward());
    ExpectNear(down * Vector3::forward(), Vector3::down());
    ExpectNear(down * Vector3::up(), Vector3::forward());

    // Up parallel to forward, or no forward at all, still gives a valid rotation.
    Quaternion parallel = Quaternion::LookRotation(Vector3::up(), Vector3::up());
    ExpectNear(parallel * Vector3::forward(), Vector3::up());
    EXPECT_NEAR(Quaternion::Dot(parallel, parallel), 1.0f, 1e-5f);
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionTest, SlerpAndLerpFollowTheShorterArcAndClamp) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);
    ExpectSameRotation(Quaternion::Slerp(a, b, -1.0f), a);
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
    // -b is the same rotation: the halfway point must still be 45 degrees, not the long way round.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    ExpectSameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));
    ExpectSameRotation(Quaternion::Lerp(a, negB, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 30.0f), Quaternion::Euler(0, 30, 0));
}

TEST(QuaternionTest, FromToAndAngleAxis) {
    ExpectNear(Quaternion::FromToRotation(Vector3::right(), Vector3::up()) * Vector3::right(), Vector3::up());
    ExpectNear(Quaternion::FromToRotation(Vector3::right(), Vector3::left()) * Vector3::right(), Vector3::left());
    float deg = 0;
    Vector3 axis;
    Quaternion::AngleAxis(70, {0, 0, 2}).ToAngleAxis(deg, axis);
    EXPECT_NEAR(deg, 70.0f, 1e-3f);
    ExpectNear(axis, Vector3::forward());
    Quaternion q = Quaternion::Euler(12, 34, 56);
    ExpectSameRotation(Quaternion::Inverse(q) * q, Quaternion::identity());
}

}  // namespace
