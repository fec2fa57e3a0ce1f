// The person's noise on an authored drag: none at skill 1, replayable from its seed, one aim error
// carried along the whole path, and spreads that shrink with the skill.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "frame/flow/PlayerNoise.h"

namespace {

SolutionDrag Authored() {
    SolutionDrag d;
    d.wait = 0.4f;
    d.press = {-1.5f, 2.0f};
    d.path = {{0.0f, 1.0f}, {1.5f, -0.5f}, {2.0f, -3.0f}};
    d.duration = 1.2f;
    d.hold = 0.3f;
    return d;
}

bool Same(const SolutionDrag& a, const SolutionDrag& b) {
    return a.wait == b.wait && a.press == b.press && a.path == b.path && a.duration == b.duration && a.hold == b.hold;
}

TEST(PlayerNoiseTest, FullSkillGivesTheAuthoredDragExactly) {
    PlayerNoise noise(1.0f, 7);
    for (int i = 0; i < 20; ++i) {
        NoisyDrag d = noise.Perturb(Authored());
        EXPECT_TRUE(Same(d.drag, Authored()));
        EXPECT_EQ(d.aimError, eng::Vector2{});
    }
}

TEST(PlayerNoiseTest, TheSameSeedGivesTheSameDragsAndAnotherSeedOthers) {
    PlayerNoise a(0.3f, 11), b(0.3f, 11), c(0.3f, 12);
    int differ = 0;
    for (int i = 0; i < 10; ++i) {
        NoisyDrag da = a.Perturb(Authored()), db = b.Perturb(Authored()), dc = c.Perturb(Authored());
        EXPECT_TRUE(Same(da.drag, db.drag));
        EXPECT_EQ(da.aimError, db.aimError);
        differ += !Same(da.drag, dc.drag);
    }
    EXPECT_EQ(differ, 10);
}

TEST(PlayerNoiseTest, TheAimErrorIsCarriedAlongThePathAndTheTimingStaysPositive) {
    PlayerNoise noise(0.0f, 3);
    const SolutionDrag authored = Authored();
    for (int i = 0; i < 200; ++i) {
        NoisyDrag d = noise.Perturb(authored);
        ASSERT_EQ(d.drag.path.size(), authored.path.size());
        EXPECT_EQ(d.drag.press, authored.press);  // aimed at its body first, the error added then
        for (size_t k = 0; k < authored.path.size(); ++k) {
            eng::Vector2 jitter = d.drag.path[k] - authored.path[k] - d.aimError;
            EXPECT_LT(jitter.Magnitude(), 6.0f * noise.JitterSigma());
        }
        EXPECT_GT(d.drag.wait, authored.wait);
        EXPECT_GT(d.drag.duration, 0.0f);
        EXPECT_GT(d.drag.hold, 0.0f);
    }
}

// Over many drags: the aim error's spread per axis, the mean reaction and the spread of the
// logarithm of the duration factor come out as the skill sets them.
TEST(PlayerNoiseTest, SpreadsFollowTheSkill) {
    for (float skill : {0.0f, 0.5f, 0.9f}) {
        PlayerNoise noise(skill, 5);
        const int n = 8000;
        double aim = 0, reaction = 0, logDuration = 0;
        for (int i = 0; i < n; ++i) {
            NoisyDrag d = noise.Perturb(Authored());
            aim += d.aimError.x * d.aimError.x + d.aimError.y * d.aimError.y;
            reaction += d.drag.wait - Authored().wait;
            double l = std::log(d.drag.duration / Authored().duration);
            logDuration += l * l;
        }
        SCOPED_TRACE(skill);
        EXPECT_NEAR(std::sqrt(aim / (2 * n)), noise.AimSigma(), 0.05 * noise.AimSigma());
        EXPECT_NEAR(reaction / n, noise.MeanReaction(), 0.05 * noise.MeanReaction());
        EXPECT_NEAR(std::sqrt(logDuration / n), noise.TimingSpread(), 0.05 * noise.TimingSpread());
    }
    EXPECT_FLOAT_EQ(PlayerNoise(0.0f, 1).AimSigma(), 0.6f);
    EXPECT_FLOAT_EQ(PlayerNoise(-2.0f, 1).skill(), 0.0f);  // clamped
    EXPECT_FLOAT_EQ(PlayerNoise(0.5f, 1).MeanReaction(), 0.4f);
}

}  // namespace
