/*
 * Replays the content's pop-in by stepping one coroutine by hand inside another, until the network
 * check succeeds.
 */
#include "ui/UiNoConnectionWindow.h"

#include <memory>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "frame/Data.h"
#include "frame/ManualCoroutine.h"
#include "toolkit/Ease.h"

ENG_COMPONENT(UiNoConnectionWindow, "UiNoConnectionWindow") {}

bool UiNoConnectionWindow::HasError() {
    // With no platform set the answer is false, so the notice closes as if online.
    eng::Platform* p = Data::platform;
    return p && !p->network().IsReachable();
}

eng::Routine UiNoConnectionWindow::CoOpen() {
    auto scale = std::make_unique<ManualCoroutine>(CoScale(), true);
    bool closed = false;
    while (true) {
        // The flag is read only after the yield, so even a window opened while online gets one
        // scale step.
        if (!HasError()) closed = true;
        scale->MoveNext();
        co_yield nullptr;
        if (closed) co_return;
    }
}

eng::Routine UiNoConnectionWindow::CoScale() {
    eng::Ref<eng::SceneObject> root(sceneObject()->Find("Root"));
    // This loop has no exit; it stops when CoOpen returns and destroys its scale.
    while (true) {
        // Built before the yield: GCC 12 mishandles temporaries that live across a co_yield.
        eng::Routine popIn = Ease::CoOutBack(engine().time, 0.2f, [root](float s) {
            if (root) root->transform()->SetLocalScale({s, s, s});
        });
        co_yield std::move(popIn);
        co_yield ManualCoroutine::CoWait(1.0f);
    }
}
