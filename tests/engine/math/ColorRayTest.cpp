// HTML colour parsing and the ray/plane intersection that maps touches onto the play plane.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/RaycastUtil.h"

namespace {

using eng::Color;
using eng::Vector3;

TEST(ColorTest, ParsesHtmlForms) {
    struct Case {
        const char* text;
        uint8_t r, g, b, a;
    };
    // Short forms double each digit, so F80 becomes FF 88 00. Without alpha digits the colour is
    // opaque, and letter case matters neither in hex digits nor in names.
    const Case cases[] = {
        {"#F80", 0xFF, 0x88, 0x00, 0xFF},       {"#f80c", 0xFF, 0x88, 0x00, 0xCC},
        {"#12AbEf", 0x12, 0xAB, 0xEF, 0xFF},    {"#12abef80", 0x12, 0xAB, 0xEF, 0x80},
        {"red", 255, 0, 0, 255},                {"Grey", 128, 128, 128, 255},
        {"LIGHTBLUE", 173, 216, 230, 255},      {"magenta", 255, 0, 255, 255},
    };
    for (const auto& c : cases) {
        Color out;
        ASSERT_TRUE(Color::TryParseHtml(c.text, out)) << c.text;
        EXPECT_EQ(out, Color::FromBytes(c.r, c.g, c.b, c.a)) << c.text;
    }
}

TEST(ColorTest, RejectsEverythingElseAndLeavesTheOutputAlone) {
    for (const char* bad : {"", "#", "#12", "#12345", "#1234567", "#123456789", "#GG0000", "F80", "#F80 ",
                            "reddish", " red", "#-12"}) {
        // Starts from a known colour, so that a parser writing partial results before it fails is
        // caught.
        Color out = Color::blue();
        EXPECT_FALSE(Color::TryParseHtml(bad, out)) << '"' << bad << '"';
        EXPECT_EQ(out, Color::blue()) << bad;
    }
}

TEST(ColorTest, HtmlTextRoundTripsAndLerpClamps) {
    Color out;
    ASSERT_TRUE(Color::TryParseHtml("#0A141E28", out));
    EXPECT_EQ(out.ToHtml(), "#0A141E28");
    // Channels are clamped to 0..1 before conversion: 2 gives FF and -1 gives 00. 0.5 * 255 =
    // 127.5 rounds up to 128, which is 80 in hex.
    EXPECT_EQ(Color(2, -1, 0.5f, 1).ToHtml(), "#FF0080FF");
    EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 2.0f), Color::white());
}

TEST(RayPlaneTest, IntersectionInFrontBehindAndParallel) {
    eng::Plane ground(Vector3::up(), Vector3{0, -2, 0});
    float enter = -1;
    eng::Ray down({0, 3, 0}, {0, -10, 0});  // direction is normalised
    EXPECT_NEAR(down.direction.Magnitude(), 1.0f, 1e-6f);
    ASSERT_TRUE(ground.Raycast(down, enter));
    // The distance from y = 3 down to y = -2. Because the ray has unit direction, enter is a true
    // length; with the raw direction of length 10 it would be 0.5.
    EXPECT_NEAR(enter, 5.0f, 1e-5f);
    EXPECT_NEAR(down.GetPoint(enter).y, -2.0f, 1e-5f);

    eng::Ray up({0, 3, 0}, {0, 1, 0});
    // A plane behind the origin returns false but still writes the negative distance, whereas a
    // parallel ray below writes 0. The return value is therefore what tells a hit from a miss.
    EXPECT_FALSE(ground.Raycast(up, enter));
    EXPECT_NEAR(enter, -5.0f, 1e-5f);

    eng::Ray along({0, 3, 0}, {1, 0, 0});
    EXPECT_FALSE(ground.Raycast(along, enter));
    EXPECT_EQ(enter, 0.0f);

    // The play plane z = 0 seen by a camera looking along +z from z = -10, through a slanted ray.
    eng::Plane play(Vector3::back(), Vector3::zero());
    // One whole raw direction (1, 2, 10) leads from z = -10 to z = 0, so the hit is (1, 2, 0),
    // whatever length enter has after normalising.
    eng::Ray touch({0, 0, -10}, {1, 2, 10});
    ASSERT_TRUE(play.Raycast(touch, enter));
    Vector3 hit = touch.GetPoint(enter);
    EXPECT_NEAR(hit.x, 1.0f, 1e-4f);
    EXPECT_NEAR(hit.y, 2.0f, 1e-4f);
    EXPECT_NEAR(hit.z, 0.0f, 1e-4f);
    EXPECT_NEAR(ground.GetDistanceToPoint({5, 1, 5}), 3.0f, 1e-6f);
    EXPECT_TRUE(ground.GetSide({0, 0, 0}));
}

// The plain formula answers where Plane::Raycast refuses: behind the origin it gives the point
// behind, and an unnormalised direction scales t rather than the hit.
TEST(RayPlaneTest, RaycastUtilAnswersBehindOriginByThePlainFormula) {
    // t = (-2 - 3) / 2 = -2.5, and 3 + 2 * -2.5 = -2.
    Vector3 hit = eng::RaycastUtil::Plane({0, 3, 0}, {0, 2, 0}, {0, -2, 0}, Vector3::up());
    EXPECT_NEAR(hit.y, -2.0f, 1e-6f);
    hit = eng::RaycastUtil::Plane({1, 2, -10}, {1, 2, 10}, Vector3::zero(), {0, 0, 1});
    EXPECT_NEAR(hit.x, 2.0f, 1e-5f);
    EXPECT_NEAR(hit.y, 4.0f, 1e-5f);
    EXPECT_NEAR(hit.z, 0.0f, 1e-5f);
    // A parallel ray divides by zero and the result is not finite, so a caller that may pass one
    // has to check for it.
    EXPECT_FALSE(std::isfinite(eng::RaycastUtil::Plane({0, 3, 0}, {1, 0, 0}, {0, -2, 0}, Vector3::up()).y));
}

// DeltaAngle takes the shorter signed way round, with a half turn reported as +180. Repeat wraps
// negative input upwards, -30 + 360 = 330, and InverseLerp returns 0 for an empty range instead of
// dividing by zero.
TEST(MathfTest, AngleHelpers) {
    EXPECT_FLOAT_EQ(eng::Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(eng::Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(eng::Mathf::DeltaAngle(0, 180), 180);
    EXPECT_FLOAT_EQ(eng::Mathf::Repeat(-30, 360), 330);
    EXPECT_FLOAT_EQ(eng::Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_FLOAT_EQ(eng::Mathf::InverseLerp(2, 2, 3), 0.0f);
}

}  // namespace
