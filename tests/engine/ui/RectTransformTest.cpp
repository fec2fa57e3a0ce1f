// Rect transform layout: anchors, pivots and sizes against the canvas, the canvas scale from the
// reference resolution, direct Transform moves, and screen-point mapping.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Transform.h"

namespace ui_test {
namespace {

struct LayoutCase {
    const char* name;
    eng::Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    eng::Rect expectScreen;  // lower-left corner and size, in screen pixels (canvas 1080 x 1920)
};

class RectLayoutTest : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayoutTest, LandsWhereAnchorsAndPivotSay) {
    const LayoutCase& c = GetParam();
    eng::SceneObject* o = engine.scene().CreateObject("R", canvasObject);
    auto* rt = o->AddComponent<eng::RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    canvas->Layout();
    eng::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    EXPECT_NEAR(corners[0].x, c.expectScreen.x, 1e-3) << c.name;
    EXPECT_NEAR(corners[0].y, c.expectScreen.y, 1e-3) << c.name;
    EXPECT_NEAR(corners[2].x - corners[0].x, c.expectScreen.width, 1e-3) << c.name;
    EXPECT_NEAR(corners[2].y - corners[0].y, c.expectScreen.height, 1e-3) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayoutTest,
    ::testing::Values(
        LayoutCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
        LayoutCase{"offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, -50}, {200, 100}, {540, 860, 200, 100}},
        // The header bar: stretched across the top, 180 units high, hanging from the top edge.
        LayoutCase{"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 180}, {0, 1740, 1080, 180}},
        LayoutCase{"stretch with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -200}, {50, 100, 980, 1720}},
        // A corner button: anchored top-right, pivot at its own top-right, moved in by 128.
        LayoutCase{"top right", {1, 1}, {1, 1}, {1, 1}, {-128, -128}, {100, 100}, {852, 1692, 100, 100}},
        LayoutCase{"bottom left pivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20, 30, 40}}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n) if (ch == ' ') ch = '_';
        return n;
    });

class RectTransformTest : public UiFixture {};

TEST_F(RectTransformTest, CanvasScalesFromTheReferenceResolution) {
    SetScreen(540, 960);
    canvas->Layout();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_FLOAT_EQ(canvas->rectTransform()->size().x, 1080.0f);
    // Matching the height on a wider screen: 1920 units still span the height.
    canvas->matchWidthOrHeight = 1.0f;
    SetScreen(1080, 1080);
    canvas->Layout();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5625f);
    EXPECT_NEAR(canvas->rectTransform()->size().y, 1920.0f, 1e-2);
}

TEST_F(RectTransformTest, AnchoredElementFollowsItsEdgeWhenTheScreenGrows) {
    eng::SceneObject* o = MakeRect("Top", {0, -90}, {200, 180});
    auto* rt = o->GetComponent<eng::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
    canvas->Layout();
    EXPECT_FLOAT_EQ(o->transform()->position().y, 1920.0f - 90.0f);
    SetScreen(1080, 2400);  // taller phone, same width: same scale, more height
    canvas->Layout();
    EXPECT_FLOAT_EQ(o->transform()->position().y, 2400.0f - 90.0f);
    EXPECT_EQ(rt->anchoredPosition, (eng::Vector2{0, -90}));
}

TEST_F(RectTransformTest, MovingTheTransformBecomesTheAnchoredPosition) {
    eng::SceneObject* o = MakeRect("Button", {0, 0}, {100, 100});
    auto* rt = o->GetComponent<eng::RectTransform>();
    rt->anchorMin = rt->anchorMax = {1.0f, 1.0f};
    canvas->Layout();
    eng::Vector3 lp = o->transform()->localPosition();
    lp.y = -128.0f;  // what game code does: set the local y
    o->transform()->SetLocalPosition(lp);
    canvas->Layout();
    EXPECT_FLOAT_EQ(o->transform()->localPosition().y, -128.0f);
    EXPECT_FLOAT_EQ(rt->anchoredPosition.y, -128.0f - 960.0f);
    SetScreen(1080, 2400);
    canvas->Layout();
    EXPECT_FLOAT_EQ(o->transform()->position().y, 2400.0f - 128.0f - 960.0f) << "it stays anchored to the top";
}

TEST_F(RectTransformTest, SizeWithCurrentAnchorsAccountsForTheStretch) {
    eng::SceneObject* o = MakeRect("Bar", {0, 0}, {0, 100});
    auto* rt = o->GetComponent<eng::RectTransform>();
    rt->anchorMin = {0, 1};
    rt->anchorMax = {1, 1};
    rt->SetSizeWithCurrentAnchors(eng::Axis::Vertical, 260);
    rt->SetSizeWithCurrentAnchors(eng::Axis::Horizontal, 800);
    EXPECT_EQ(rt->size(), (eng::Vector2{800, 260}));
    EXPECT_FLOAT_EQ(rt->sizeDelta.x, 800.0f - 1080.0f);
}

TEST_F(RectTransformTest, ScreenPointsMapIntoScaledAndRotatedRects) {
    SetScreen(540, 960);
    eng::SceneObject* o = MakeRect("Cursor", {100, 0}, {200, 200});
    canvas->Layout();
    auto* rt = o->GetComponent<eng::RectTransform>();
    eng::Vector2 local;
    // Canvas scale 0.5: the rect's centre is at (270 + 50, 480) on screen.
    ASSERT_TRUE(rt->ScreenPointToLocalPoint({320 + 25, 480 - 10}, local));
    EXPECT_NEAR(local.x, 50, 1e-3);
    EXPECT_NEAR(local.y, -20, 1e-3);
    o->transform()->SetLocalEulerAngles({0, 0, 90});
    ASSERT_TRUE(rt->ScreenPointToLocalPoint({320, 480 + 25}, local));
    EXPECT_NEAR(local.x, 50, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
    // Scaled to nothing (a window popping in): it covers no point, not even its centre.
    o->transform()->SetLocalScale({0, 0, 0});
    EXPECT_FALSE(rt->ContainsScreenPoint({320, 480}));
}

}  // namespace
}  // namespace ui_test
