// Vertical layout group and content-size fitter: the settings window's rows (800 x 100, one of
// them unfolding to 800 x 300) stacked under a fitted panel.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace ui_test {
namespace {

class LayoutTest : public UiFixture {
protected:
    LayoutTest() {
        panel = MakeRect("Panel", {0, 0}, {900, 10});
        group = panel->AddComponent<eng::VerticalLayoutGroup>();
        group->paddingTop = 20;
        group->paddingBottom = 30;
        group->spacing = 10;
        group->childAlignment = eng::TextAnchor::UpperCenter;
        fitter = panel->AddComponent<eng::ContentSizeFitter>();
        fitter->verticalFit = eng::FitMode::PreferredSize;
        for (const char* n : {"Sound", "Vibration", "Credit"}) rows.push_back(MakeRect(n, {0, 0}, {800, 100}, panel));
    }
    // Top edge of a row, measured down from the panel's top edge.
    float TopOf(eng::SceneObject* row) const {
        eng::Vector3 c[4];
        row->GetComponent<eng::RectTransform>()->GetWorldCorners(c);
        eng::Vector3 p[4];
        panel->GetComponent<eng::RectTransform>()->GetWorldCorners(p);
        return p[1].y - c[1].y;
    }
    float PanelHeight() const { return panel->GetComponent<eng::RectTransform>()->size().y; }

    eng::SceneObject* panel;
    eng::VerticalLayoutGroup* group;
    eng::ContentSizeFitter* fitter;
    std::vector<eng::SceneObject*> rows;
};

TEST_F(LayoutTest, StacksRowsAndFitsThePanel) {
    canvas->Layout();
    EXPECT_FLOAT_EQ(PanelHeight(), 20 + 100 * 3 + 10 * 2 + 30);
    EXPECT_FLOAT_EQ(TopOf(rows[0]), 20);
    EXPECT_FLOAT_EQ(TopOf(rows[1]), 130);
    EXPECT_FLOAT_EQ(TopOf(rows[2]), 240);
    // Centred across: 50 units of the 900-wide panel on each side.
    eng::Vector3 c[4];
    rows[1]->GetComponent<eng::RectTransform>()->GetWorldCorners(c);
    EXPECT_FLOAT_EQ(c[0].x, 540 - 400);
}

TEST_F(LayoutTest, RecomputedOnDemandAfterARowGrows) {
    canvas->Layout();
    rows[1]->GetComponent<eng::RectTransform>()->SetSize({800, 300});
    group->SetLayoutVertical();
    fitter->SetLayoutVertical();
    EXPECT_FLOAT_EQ(TopOf(rows[2]), 440);
    EXPECT_FLOAT_EQ(PanelHeight(), 20 + 500 + 20 + 30);
}

TEST_F(LayoutTest, InactiveAndIgnoredChildrenTakeNoRoom) {
    rows[0]->SetActive(false);
    rows[1]->AddComponent<eng::LayoutElement>()->ignoreLayout = true;
    canvas->Layout();
    EXPECT_FLOAT_EQ(TopOf(rows[2]), 20);
    EXPECT_FLOAT_EQ(PanelHeight(), 20 + 100 + 30);
}

TEST_F(LayoutTest, ControlledHeightsComeFromContent) {
    group->childControlHeight = true;
    auto* text = MakeRect("Credits", {0, 0}, {800, 0}, panel, false)->AddComponent<eng::Text>();
    text->text = "line one\nline two";
    rows[0]->AddComponent<eng::LayoutElement>()->preferredHeight = 150;
    canvas->Layout();
    float textH = text->PreferredSize(1);
    EXPECT_GT(textH, 2 * 40 * 0.9f) << "two lines of a 40-unit font";
    // Rows without content ask for nothing when the group controls heights.
    EXPECT_FLOAT_EQ(PanelHeight(), 20 + 150 + 0 + 0 + textH + 3 * 10 + 30);
}

}  // namespace
}  // namespace ui_test
