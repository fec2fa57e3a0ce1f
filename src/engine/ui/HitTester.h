// eng::HitTester: a pluggable source of pointer hits for the event system. Each enabled hit tester
// is asked, for every pointer event, to append what lies under the pointer. The canvas's graphic hit
// tester runs first (the UI front to back), then the others in the order of their `priority`
// (higher first; ties in the order they were enabled). Examples: a full-screen input surface behind
// the UI, a hidden tap command.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace eng {

class Camera;

class HitTester : public Component {
public:
    // Appends this tester's hits for `event` to `hits` (which holds the hits found so far).
    virtual void Raycast(const PointerEventData& event, std::vector<RaycastResult>& hits) = 0;
    // The camera the tester reports as its event camera; none for overlay UI.
    virtual Camera* eventCamera() const { return nullptr; }
    // UI hit testers (graphics on a canvas) are asked before all others.
    virtual bool IsUi() const { return false; }
    // Among testers of the same kind, higher runs first.
    virtual int priority() const { return 0; }

    // Register and unregister with the event system; subclasses that override them call these.
    void OnEnable() override;
    void OnDisable() override;

    // Enabled hit testers of every scene, in the order they were enabled (dead ones skipped).
    static std::vector<HitTester*> Active();
    static void Active(std::vector<HitTester*>& out);  // into a buffer the caller keeps
    uint64_t enableSerial() const { return _enableSerial; }

private:
    uint64_t _enableSerial = 0;
};

}  // namespace eng
