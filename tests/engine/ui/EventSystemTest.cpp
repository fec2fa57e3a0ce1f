// The event system: where presses, releases, clicks and drags go, hit-test order, bubbling to
// parents, and hit testers behind the UI.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/HitTester.h"

namespace ui_test {
namespace {

using V = std::vector<std::string>;

// A hit tester behind the UI that claims every point for one object, like an input surface.
class CatchAll : public eng::HitTester {
public:
    // The object reported in every hit; it has to be set before the first hit test.
    eng::Ref<eng::SceneObject> target;
    int calls = 0;
    void Raycast(const eng::PointerEventData& e, std::vector<eng::RaycastResult>& hits) override {
        ++calls;
        eng::RaycastResult r;
        r.object = target;
        r.module = this;
        // The hit's place in the shared list, counting those already added by testers asked
        // earlier: 1 when the button is already there.
        r.index = static_cast<int>(hits.size());
        r.screenPosition = e.position;
        hits.push_back(r);
    }
};

// Sets up two receivers at different depths. The button covers 200 x 100 units around the canvas
// centre, that is x 440 to 640 and y 910 to 1010 on screen, and the surface takes every point
// through its CatchAll. Each recorder then shows which of the two a gesture reached.
class EventSystemTest : public UiFixture {
protected:
    EventSystemTest() {
        surface = engine.scene().CreateObject("Surface");
        surfaceEvents = surface->AddComponent<EventRecorder>();
        catchAll = surface->AddComponent<CatchAll>();
        catchAll->target = surface;
        button = MakeRect("Button", {0, 0}, {200, 100});
        buttonEvents = button->AddComponent<EventRecorder>();
    }
    eng::SceneObject* surface;
    EventRecorder* surfaceEvents;
    CatchAll* catchAll;
    eng::SceneObject* button;
    EventRecorder* buttonEvents;
};

// Press and release are both handled within the one frame. The surface's tester would claim this
// point too, so its empty list shows that only the front hit gets the events.
TEST_F(EventSystemTest, TapOnButtonNeverReachesTheSurfaceBehind) {
    input->InjectTap(At(10, 10));
    engine.Frame();
    EXPECT_EQ(buttonEvents->events, (V{"down", "up", "click"}));
    EXPECT_TRUE(surfaceEvents->events.empty());
    EXPECT_TRUE(events->IsPointerOverUi(eng::kMouseLeft));
}

// 300 units from the centre is well past the button's half width of 100, so the CatchAll's hit is
// the only one.
TEST_F(EventSystemTest, TapBesideTheButtonGoesToTheSurface) {
    input->InjectTap(At(300, 0));
    engine.Frame();
    EXPECT_TRUE(buttonEvents->events.empty());
    EXPECT_EQ(surfaceEvents->events, (V{"down", "up", "click"}));
    EXPECT_FALSE(events->IsPointerOverUi(eng::kMouseLeft));
}

// The object that took the press keeps the whole gesture. The single move of 400 passes the drag
// threshold and so gives both "begin" and "drag"; "up" comes before "end".
TEST_F(EventSystemTest, PressReleasedOutsideGivesUpButNoClick) {
    input->PushPointerDown(At(0, 0));
    engine.Frame();
    input->PushPointerMove(At(400, 0));
    input->PushPointerUp(At(400, 0));
    engine.Frame();
    EXPECT_EQ(buttonEvents->events, (V{"down", "begin", "drag", "up", "end"}));
    EXPECT_TRUE(surfaceEvents->events.empty()) << "the release belongs to the press, not to what lies below";

    // Out and back in before the release: still a click.
    buttonEvents->events.clear();
    // All four inputs are queued for one frame and still handled in order, with a "drag" for each
    // move. The click depends on where the pointer is at release, not on where it has been.
    input->PushPointerDown(At(0, 0));
    input->PushPointerMove(At(400, 0));
    input->PushPointerMove(At(0, 0));
    input->PushPointerUp(At(0, 0));
    engine.Frame();
    EXPECT_EQ(buttonEvents->events, (V{"down", "begin", "drag", "drag", "up", "click", "end"}));
}

TEST_F(EventSystemTest, DragBeginsOnlyPastTheThresholdAndEndsAtRelease) {
    input->PushPointerDown(At(300, 0));
    input->PushPointerMove(At(305, 0));  // within 10 px: no drag yet
    engine.Frame();
    EXPECT_EQ(surfaceEvents->events, (V{"down"}));
    // 20 px from the press, so the drag starts here; this move gives "begin" and the first "drag",
    // the next one only a "drag".
    input->PushPointerMove(At(320, 0));
    input->PushPointerMove(At(340, 0));
    engine.Frame();
    EXPECT_EQ(surfaceEvents->events, (V{"down", "begin", "drag", "drag"}));
    input->PushPointerUp(At(340, 0));
    engine.Frame();
    // Released still over the surface: a click as well, then the drag ends.
    EXPECT_EQ(surfaceEvents->events, (V{"down", "begin", "drag", "drag", "up", "click", "end"}));
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestAncestorWithAHandler) {
    // The icon has an image that takes the hit but no recorder, so the search for a handler goes
    // up to its parent, the button.
    eng::SceneObject* icon = MakeRect("Icon", {0, 0}, {50, 50}, button);
    input->InjectTap(At(0, 0));
    engine.Frame();
    EXPECT_EQ(icon->GetComponent<EventRecorder>(), nullptr);
    EXPECT_EQ(buttonEvents->events, (V{"down", "up", "click"}));
}

TEST_F(EventSystemTest, FrontmostGraphicWinsAndNonTargetsLetThrough) {
    eng::SceneObject* cover = MakeRect("Cover", {0, 0}, {400, 400});  // later sibling: on top
    auto* coverEvents = cover->AddComponent<EventRecorder>();
    input->InjectTap(At(0, 0));
    engine.Frame();
    EXPECT_EQ(coverEvents->events, (V{"down", "up", "click"}));
    EXPECT_TRUE(buttonEvents->events.empty());

    // The cover stays active but no longer takes hits, so the same point now falls to the button.
    cover->GetComponent<eng::UiImage>()->raycastTarget = false;
    input->InjectTap(At(0, 0));
    engine.Frame();
    EXPECT_EQ(buttonEvents->events, (V{"down", "up", "click"}));

    // With the button inactive and the cover letting hits through, no graphic is left at this
    // point and the surface gets the tap.
    button->SetActive(false);
    input->InjectTap(At(0, 0));
    engine.Frame();
    EXPECT_EQ(surfaceEvents->events, (V{"down", "up", "click"}));
}

TEST_F(EventSystemTest, UiIsAskedBeforeOtherHitTestersWhateverTheirPriority) {
    std::vector<eng::RaycastResult> hits;
    eng::PointerEventData e;
    e.position = At(0, 0);
    events->RaycastAll(e, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].object.get(), button);
    EXPECT_EQ(hits[1].object.get(), surface);
    // CatchAll sets the index from the list's length when it is asked, so 1 proves that the
    // button's hit was already in the list and was not sorted in front afterwards.
    EXPECT_EQ(hits[1].index, 1);
}

TEST_F(EventSystemTest, DisabledHandlersAreSkippedAndAThrowingHandlerIsLogged) {
    buttonEvents->SetEnabled(false);
    input->InjectTap(At(0, 0));
    engine.Frame();
    // The button's image still takes the hit, so nothing reaches the surface behind it.
    EXPECT_TRUE(buttonEvents->events.empty());
    EXPECT_TRUE(surfaceEvents->events.empty());

    struct Thrower : eng::Component, eng::IPointerDownHandler {
        void OnPointerDown(eng::PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    buttonEvents->SetEnabled(true);
    button->AddComponent<Thrower>();
    // Must exist before the frame that throws, and needs the Exception type, since LogCapture
    // listens for errors by default.
    LogCapture log(eng::LogType::Exception);
    input->InjectTap(At(0, 0));
    engine.Frame();
    EXPECT_TRUE(log.Contains("boom"));
    // The exception stays with the handler that threw it: the recorder on the same object still
    // gets its "down", and the rest of the tap follows.
    EXPECT_EQ(buttonEvents->events, (V{"down", "up", "click"}));
}

TEST_F(EventSystemTest, ReleaseWithoutPressIsIgnored) {
    input->PushPointerUp(At(0, 0));
    engine.Frame();
    EXPECT_TRUE(buttonEvents->events.empty());
}

TEST_F(EventSystemTest, ObjectDestroyedWhilePressedGetsNoRelease) {
    input->PushPointerDown(At(0, 0));
    engine.Frame();
    // buttonEvents belongs to the destroyed object, so from here on only the surface's recorder
    // may be read. The surface now lies under the pointer but never took the press, so it must not
    // get the release either.
    engine.scene().Destroy(button);
    engine.Frame();
    input->PushPointerUp(At(0, 0));
    engine.Frame();  // must not touch the destroyed button
    EXPECT_EQ(surfaceEvents->events, (V{}));
}

}  // namespace
}  // namespace ui_test
