// Screen-edge walls: built one frame after the level starts, along the edges of what the main
// camera shows, the bottom one on the banner's strip, under the header unless the level runs in
// balloon mode.
#include <gtest/gtest.h>

#include <cmath>

#include "GameWorld.h"
#include "engine/math/Quaternion.h"
#include "level/LevelBalloon.h"
#include "level/LevelWall.h"
#include "sdk/BannerStrip.h"
#include "ui/UiHeader.h"
#include "ui/UiManager.h"

using namespace leveltest;

namespace {

struct Piece {
    eng::Vector3 pos;
    float angle;   // degrees about z, in [0, 360)
    float length;  // local x scale
};

class WallTest : public GameWorld {
protected:
    // Builds the rig level with these switches and runs the frames in which the walls appear.
    std::vector<Piece> Build(std::vector<int> walls, bool balloon = false) {
        level = BuildLevel();
        EXPECT_NE(level, nullptr);
        if (!level) return {};
        wall = level->wall.get();
        if (balloon) level->balloonEnabled = true;
        wall->walls = std::move(walls);
        // The level's start routine already called StartLevel with the template's switches; the
        // routine reads them only after its first wait, so changing them now still counts.
        Frames(2);
        std::vector<Piece> out;
        eng::SceneObject* w = wall->sceneObject();
        for (size_t i = 0; i < w->childCount(); ++i) {
            eng::Transform* t = w->GetChild(i)->transform();
            float a = std::fmod(t->eulerAngles().z + 360.0f, 360.0f);
            out.push_back({t->position(), a, t->localScale().x});
        }
        return out;
    }
    // Half the framed view's width for an authored orthographic size (540 x 960: the view grows
    // by the strip's share of the height).
    static float HalfWidth(float authoredSize) {
        return authoredSize / (1.0f - sdk::BannerStrip::Fraction({540, 960})) * 540.0f / 960.0f;
    }
    Level* level = nullptr;
    LevelWall* wall = nullptr;
};

// The camera shows the authored y in [-8, 8] above the strip (540 x 960 pixels, orthographic size 8
// as authored), a little wider than x in [-4.5, 4.5].
TEST_F(WallTest, DefaultSwitchesBuildLeftTopAndBottomAlongTheScreenEdges) {
    std::vector<Piece> p = Build({1, 1, 0, 1});
    ASSERT_EQ(p.size(), 3u);
    const float half = HalfWidth(8);
    EXPECT_GT(half, 4.5f);
    EXPECT_NEAR(p[0].angle, 90, 1e-3);
    EXPECT_NEAR(p[0].length, 16, 1e-3);  // from the strip's top to the screen's top
    EXPECT_NEAR(p[0].pos.x, -half, 1e-3);
    EXPECT_NEAR(p[0].pos.y, 0, 1e-3);
    EXPECT_NEAR(p[1].angle, 180, 1e-3);
    EXPECT_NEAR(p[1].length, 2 * half, 1e-3);
    EXPECT_NEAR(p[1].pos.y, 8, 1e-3);  // no header in this world: the top edge itself
    EXPECT_NEAR(p[2].angle, 0, 1e-3);  // 360 degrees
    EXPECT_NEAR(p[2].length, 2 * half, 1e-3);
    EXPECT_NEAR(p[2].pos.y, -8, 1e-3);
    EXPECT_NEAR(p[2].pos.x, 0, 1e-3);
    // The bottom wall stands on the strip's top edge, 70 pixels up on this screen.
    EXPECT_NEAR(camera->WorldToScreenPoint(p[2].pos).y, sdk::BannerStrip::Pixels({540, 960}), 1e-2);
    EXPECT_NEAR(sdk::BannerStrip::Pixels({540, 960}), 70.0f, 1e-3);
}

TEST_F(WallTest, EachSwitchBuildsItsOwnEdge) {
    const struct {
        std::vector<int> walls;
        size_t pieces;
    } cases[] = {{{0, 0, 0, 0}, 0}, {{0, 0, 1, 0}, 1}, {{1, 1, 1, 1}, 4}, {{0, 7, 0, -1}, 2}};
    for (const auto& c : cases) {
        std::vector<Piece> p = Build(c.walls);
        EXPECT_EQ(p.size(), c.pieces);
        if (c.walls == std::vector<int>{0, 0, 1, 0} && !p.empty()) {
            EXPECT_NEAR(p[0].angle, 270, 1e-3);
            EXPECT_NEAR(p[0].pos.x, HalfWidth(8), 1e-3);
        }
        engine->scene().Destroy(level->sceneObject());
        Frames(1);
    }
}

TEST_F(WallTest, AbValueOffBuildsNothing) {
    Data::abTest->levelWall = false;
    level = BuildLevel();
    ASSERT_NE(level, nullptr);
    level->wall->walls = {1, 1, 1, 1};
    Frames(3);
    EXPECT_EQ(level->wall->sceneObject()->childCount(), 0u);
}

TEST_F(WallTest, WallsFollowACameraThatIsNotCentred) {
    camera->transform()->SetPosition({3, -2, -10});
    camera->orthographicSize = 4;  // authored: y in [-6, 2] above the strip, x about [0.75, 5.25]
    std::vector<Piece> p = Build({1, 1, 1, 1});
    ASSERT_EQ(p.size(), 4u);
    const float half = HalfWidth(4);
    EXPECT_NEAR(p[0].pos.x, 3 - half, 1e-3);
    EXPECT_NEAR(p[0].length, 8, 1e-3);
    EXPECT_NEAR(p[1].pos.y, 2, 1e-3);
    EXPECT_NEAR(p[1].pos.x, 3, 1e-3);
    EXPECT_NEAR(p[2].pos.x, 3 + half, 1e-3);
    EXPECT_NEAR(p[3].pos.y, -6, 1e-3);
    EXPECT_NEAR(p[3].length, 2 * half, 1e-3);
}

TEST_F(WallTest, TopWallSitsUnderTheHeaderExceptInBalloonMode) {
    // A header whose lower edge is 120 pixels below the top of the 960-pixel screen.
    eng::SceneObject* ui = engine->scene().CreateObject("Ui");
    auto* manager = ui->AddComponent<UiManager>();
    auto* header = engine->scene().CreateObject("Header", ui)->AddComponent<UiHeader>();
    eng::SceneObject* bottom = engine->scene().CreateObject("Bottom", header->sceneObject());
    bottom->transform()->SetPosition({100, 840, 0});
    header->bottom = bottom->transform();
    manager->header = header;
    Data::game->ui = manager;

    std::vector<Piece> p = Build({0, 1, 0, 0});
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NEAR(camera->WorldToScreenPoint(p[0].pos).y, 840, 1e-2);
    EXPECT_NEAR(p[0].pos.x, 0, 1e-3);      // x stays the screen's centre
    engine->scene().Destroy(level->sceneObject());
    Frames(1);

    p = Build({0, 1, 0, 0}, /*balloon=*/true);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_NEAR(p[0].pos.y, 8, 1e-3);
}

}  // namespace
