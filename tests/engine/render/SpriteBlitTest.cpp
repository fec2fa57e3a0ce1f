// Textured sprites drawn by the software renderer: unrotated ones go as one blit, turned ones as
// triangles; both must show the picture the same way round under flips, mirroring and turns.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace eng::test {
namespace {

using SpriteBlit = RenderFixture;

TEST_F(SpriteBlit, PictureKeepsItsOrientationThroughFlipsMirrorsAndTurns) {
    // A 16 x 16 picture in quarters: red top-left, green top-right, blue bottom-left, white bottom-right.
    auto tex = std::make_shared<Texture2D>(16, 16);
    tex->filterMode = FilterMode::Point;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            tex->SetPixel(x, y, y < 8 ? (x < 8 ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1))
                                      : (x < 8 ? Color(0, 0, 1, 1) : Color(1, 1, 1, 1)));
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    const struct {
        const char* name;
        bool flipX, flipY;
        float scaleX, turn;
        Color32 topLeft, bottomRight;  // what shows in those quarters of the sprite on screen
    } cases[] = {
        {"plain", false, false, 1, 0, red, white},
        {"flipX", true, false, 1, 0, green, blue},
        {"flipY", false, true, 1, 0, blue, green},
        {"mirrored", false, false, -1, 0, green, blue},
        {"half turn", false, false, 1, 180, white, red},
        {"quarter turn", false, false, 1, 90, green, blue},  // not aligned: drawn as triangles
        {"slight turn", false, false, 1, 1, red, white},
        {"slight turn flipX", true, false, 1, 1, green, blue},
    };
    MakeCamera();  // 96 pixels per world unit
    SceneObject* o = engine->scene().CreateObject("Picture");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    sprite->SetTexture(tex);
    sprite->size = {2, 2};
    for (const auto& c : cases) {
        sprite->flipX = c.flipX;
        sprite->flipY = c.flipY;
        o->transform()->SetLocalScale({c.scaleX, 1, 1});
        o->transform()->SetRotation(Quaternion::Euler(0, 0, c.turn));
        const Image& img = Frame();
        auto same = [](Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
        EXPECT_TRUE(same(img.AtScreen(270 - 48, 480 + 48), c.topLeft)) << c.name;
        EXPECT_TRUE(same(img.AtScreen(270 + 48, 480 - 48), c.bottomRight)) << c.name;
    }
}

}  // namespace
}  // namespace eng::test
