// Zelto::HiddenCommand: opens the debug menus on a secret sequence of taps. The screen is cut into
// a 3 x 3 grid numbered 1-9 left to right from the bottom row; every new press appends its digit to
// two rolling buffers, compared after each press with the full and the safe sequence. The safe one
// switches the full one off for the rest of the run.
//
// It is a hit tester of the UI event system so that it sees every pointer, over the UI or not, but
// it never reports a hit: it blocks nothing. A press counts once however long it is held.
#pragma once
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector2.h"
#include "engine/ui/HitTester.h"

namespace eng {
class Camera;
}

namespace Zelto {

class HiddenCommand : public eng::HitTester {
public:
    eng::Ref<eng::Camera> camera;  // the hit test's camera; the main camera when none
    std::string password;          // digits 1-9, one per press: the full menu
    std::string safeModePassword;  // the safe menu
    bool isSafeMode = false;
    std::function<void()> onMatch;
    eng::Signal<> onSafeMatch;
    std::string word;
    std::string safeWord;
    bool down = false;

    // Sizes the buffers to the sequences; runs when the component wakes, and again after a change
    // of the sequences made in code.
    void Initialize();
    // One hit-test query: `pressed` tells whether the pointer is pressed now.
    void OnPointer(eng::Vector2 position, bool pressed, eng::Vector2 screenSize);
    // The grid digit of a screen position, or 0 outside the grid (the right and top edges included).
    static int RegionOf(eng::Vector2 position, eng::Vector2 screenSize);

    void Awake() override;
    void Raycast(const eng::PointerEventData& event, std::vector<eng::RaycastResult>& hits) override;
    eng::Camera* eventCamera() const override;
    // Before the full-screen input surface; it reports nothing anyway.
    int priority() const override { return 100; }
};

}  // namespace Zelto
