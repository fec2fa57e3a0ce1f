/*
 * Checks the controllers that turn an orientation error into a torque: the full three-axis form,
 * the pitch, yaw and roll forms, and their diagnostic output. Most cases use proportional gain
 * alone, so the expected torque is simply gain times error and earlier steps do not matter. Angles
 * go in as degrees through AngleAxis, while errors and torques are in radians. The diagnostic
 * switch is shared static state, so the test that turns it on has to turn it off again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "toolkit/PidControllerPitch.h"
#include "toolkit/PidControllerRoll.h"
#include "toolkit/PidControllerRotation.h"
#include "toolkit/PidControllerYaw.h"
#include "toolkit/PidDebug.h"

using eng::Quaternion;
using eng::Vector3;
using Zelto::PidControllerRotation;
using Zelto::PidControllerRotationBase;
using Zelto::PidSettings;

namespace {

constexpr float kPi = eng::Mathf::PI;

// An `eps` of 0 demands exact equality, used where the result must be a true zero vector.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// With no integral or derivative gain the output is `kp` times the error, whatever the time step.
std::shared_ptr<PidSettings> P(float kp) { return std::make_shared<PidSettings>(kp, 0.0f, 0.0f); }

// Collects the messages logged after its construction. The handler holds `this`, so an instance
// must not be copied or moved, and `lines` comes before the connection so that it is built first
// and destroyed last.
struct LogLines {
    std::vector<eng::LogMessage> lines;
    eng::Connection c =
        eng::Log::messageReceived().Connect([this](const eng::LogMessage& m) { lines.push_back(m); });
};

TEST(PidControllerRotation, LogIsTheShortRotationVector) {
    ExpectNear(PidControllerRotation::Log(Quaternion::identity()), {0, 0, 0}, 0.0f);
    // 270 degrees one way is 90 the other, so the vector is -pi/2 about the same axis and never
    // longer than half a turn.
    ExpectNear(PidControllerRotation::Log(Quaternion::AngleAxis(270, {0, 0, 1})), {0, 0, -kPi / 2});
    ExpectNear(PidControllerRotation::Log(Quaternion::AngleAxis(90, {1, 0, 0})), {kPi / 2, 0, 0});
    ExpectNear(PidControllerRotation::Log(Quaternion::AngleAxis(-45, {0, 1, 0})), {0, -kPi / 4, 0});
}

TEST(PidControllerRotation, TurnsTowardsTheGoalThroughTheNaturalFrame) {
    auto gains = std::make_shared<PidSettings>(2.0f, 0.0f, 1.0f);
    PidControllerRotation pid(gains);
    Quaternion goal = Quaternion::AngleAxis(90, {0, 1, 0});
    // The first update has no derivative term: 2 * pi/2 = pi.
    ExpectNear(pid.Update(Quaternion::identity(), goal, 0.5f, 1.0f), {0, kPi, 0});
    // Half way there, the error halves and the derivative term pulls back.
    Quaternion halfway = Quaternion::AngleAxis(45, {0, 1, 0});
    // The fourth argument scales the error before it is used: pi/4 * 0.5 = pi/8. The proportional
    // part is pi/4 and the derivative part -3pi/4, so the torque is -pi/2, a braking one.
    ExpectNear(pid.Update(halfway, goal, 0.5f, 0.5f), {0, 2 * kPi / 8 + (kPi / 8 - kPi / 2) / 0.5f, 0});
    // The stored previous error is the scaled one, so changing the scale between steps also feeds
    // the derivative term.
    ExpectNear(pid.PrevError(), {0, kPi / 8, 0});

    // With a natural frame the goal is for the natural orientation: r * localToNatural.
    PidControllerRotation natural(P(1.0f), Quaternion::AngleAxis(90, {0, 1, 0}));
    // Body and goal agree, yet the natural frame is 90 degrees off, and that leaves an error of
    // pi/2.
    ExpectNear(natural.Update(Quaternion::identity(), Quaternion::identity(), 0.1f, 1.0f), {0, kPi / 2, 0});
}

TEST(PidControllerRotationBase, NormalizeRadianWrapsOnce) {
    // Both ends of the range, pi and -pi, stay as they are. Beyond them one full turn is added or
    // taken off: 4 becomes about -2.28 and 8 about 1.72.
    const struct {
        float in, out;
    } cases[] = {{0, 0}, {kPi, kPi}, {-kPi, -kPi}, {4, 4 - 2 * kPi}, {-4, -4 + 2 * kPi}, {8, 8 - 2 * kPi}};
    for (auto c : cases) EXPECT_FLOAT_EQ(PidControllerRotationBase::NormalizeRadian(c.in), c.out) << c.in;
}

// Each single-axis controller, for a body at rest and a goal 30 degrees away about its axis,
// returns kp * angle about that axis; for a turned body the torque turns with it.
TEST(PidSingleAxis, TorqueAboutTheirOwnAxisInWorldSpace) {
    const float angle = 30.0f * eng::Mathf::Deg2Rad;
    Quaternion body = Quaternion::AngleAxis(90, {0, 1, 0});
    Zelto::PidControllerPitch pitch(P(2));
    Zelto::PidControllerYaw yaw(P(2));
    Zelto::PidControllerRoll roll(P(2));
    struct Case {
        PidControllerRotationBase* pid;
        Vector3 axis;
    } cases[] = {{&pitch, {1, 0, 0}}, {&yaw, {0, 1, 0}}, {&roll, {0, 0, 1}}};
    for (auto& c : cases) {
        Quaternion turn = Quaternion::AngleAxis(30, c.axis);
        c.pid->Reset();
        ExpectNear(c.pid->Update(Quaternion::identity(), turn, 0.1f), c.axis * (2 * angle));
        c.pid->Reset();
        // Multiplying on the right applies the turn in the body's own frame, so the error is the
        // same 30 degrees about its own axis. The torque comes back in world space, hence the
        // rotation by `body`.
        ExpectNear(c.pid->Update(body, body * turn, 0.1f), body * (c.axis * (2 * angle)));
    }
}

TEST(PidSingleAxis, DirectionFormsScaleByTheInPlaneLength) {
    // Half of the goal direction lies outside the pitch plane: M = sqrt(y^2 + z^2) of the unit vector.
    Zelto::PidControllerPitch pitch(P(1));
    Vector3 goal = Vector3(1, -1, 1).Normalized();  // (y, z) = (-1, 1) / sqrt 3: 45 degrees up
    // With x left out, y^2 + z^2 = 1/3 + 1/3, so the factor is about 0.816 and the torque 0.816 *
    // pi/4, about 0.641.
    float m = std::sqrt(2.0f / 3.0f);
    ExpectNear(pitch.Update(Quaternion::identity(), goal, 0.1f), {m * kPi / 4, 0, 0});
    // A vanishing direction gives no torque.
    Zelto::PidControllerRoll roll(P(1));
    // So short a vector has no usable angle, and the result has to be exactly zero.
    ExpectNear(roll.Update(Quaternion::identity(), Vector3(1e-7f, 0, 0), 0.1f), {0, 0, 0}, 0.0f);
}

TEST(PidDebug, DiagnosticLinesOnlyWhileSwitchedOn) {
    Zelto::PidControllerPitch pitch(P(1));
    Zelto::PidControllerRoll roll(P(1));
    PidControllerRotation rotation(P(1));
    Quaternion goal = Quaternion::AngleAxis(20, {1, 0, 1});
    {
        LogLines log;
        pitch.Update(Quaternion::identity(), goal, 0.1f);
        rotation.Update(Quaternion::identity(), goal, 0.1f, 1.0f);
        EXPECT_TRUE(log.lines.empty());
    }
    Zelto::PidDebug::D = 1;
    LogLines log;
    pitch.Update(Quaternion::identity(), goal, 0.1f);
    roll.Update(Quaternion::identity(), goal, 0.1f);
    rotation.Update(Quaternion::identity(), goal, 0.1f, 1.0f);
    // Switched off before the first ASSERT, because a failing ASSERT leaves the function at once
    // and would keep the output on for later tests.
    Zelto::PidDebug::D = 0;
    // Pitch and roll write one line each and the full controller two, in the order of the calls
    // above.
    ASSERT_EQ(log.lines.size(), 4u);
    const std::string& p = log.lines[0].condition;
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(p.rfind("Pitch: CZ=", 0), 0u) << p;
    for (const char* key : {" CY=", " GZ=", " F=", " M=", " R=", " E=", " ES="})
        EXPECT_NE(p.find(key), std::string::npos) << key;
    EXPECT_EQ(log.lines[1].condition.rfind("Roll: CZ=", 0), 0u);
    EXPECT_NE(log.lines[1].condition.find(" GY="), std::string::npos);
    EXPECT_EQ(log.lines[2].condition.rfind("Log: ", 0), 0u);
    const eng::LogMessage& t = log.lines[3];
    EXPECT_EQ(t.type, eng::LogType::Warning);
    EXPECT_EQ(t.condition.rfind("T:", 0), 0u);
    EXPECT_EQ(t.condition.back(), '\n');
    for (const char* key :
         {" E:", " -> ", "\n\tX=", "\tR=", "\tDQ=", "\tES=", "\n\t\tF=", "\tGF=", "\n\t\tU=", "\tGU="})
        EXPECT_NE(t.condition.find(key), std::string::npos) << key;
}

}  // namespace
