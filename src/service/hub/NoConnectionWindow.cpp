/*
 * Keeps the offline time and the window's animation, both advanced by ManualUpdate. Show and Hide
 * only set the goal that `animCurrent` moves towards, and ApplyAnimation turns that value into
 * opacity and scale and switches the objects off once closing has finished. Until ManualStart sets
 * a tolerance, the default is the largest float, so TryShow does not open the window. The version
 * number helpers at the end are independent of the window.
 */
#include "service/hub/NoConnectionWindow.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

ENG_COMPONENT(Zelto::NoConnectionWindow, "NoConnectionWindow") {
    using W = Zelto::NoConnectionWindow;
    r.Field("blackScreen", &W::blackScreen)
        .Field("icon", &W::icon)
        .Field("frameTransform", &W::frameTransform)
        .Field("text", &W::text);
}

namespace Zelto {

NoConnectionWindow* NoConnectionWindow::Create(eng::Resources* res, eng::SceneObject* parent) {
    std::shared_ptr<eng::Prefab> prefab = res ? res->Load<eng::Prefab>(kTemplatePath) : nullptr;
    eng::SceneObject* clone = nullptr;
    // The component is looked for on the template first, so a template without it is never cloned
    // into the scene and left there.
    if (prefab && prefab->root().GetComponent<NoConnectionWindow>())
        clone = parent ? prefab->Instantiate(*parent->scene(), parent) : prefab->Instantiate(res->engine().scene());
    NoConnectionWindow* w = clone ? clone->GetComponent<NoConnectionWindow>() : nullptr;
    if (!w) eng::Log::Error(std::string("[NoConnectionWindow.Create] no NoConnectionWindow template at ") + kTemplatePath);
    return w;
}

eng::Platform* NoConnectionWindow::FindPlatform() const {
    return hasEngine() ? engine().GetSystem<eng::Platform>() : nullptr;
}

// Without a platform the device counts as online, so the window does not appear for lack of
// information.
bool NoConnectionWindow::Online() const {
    eng::Platform* p = FindPlatform();
    return !p || p->network().IsReachable();
}

void NoConnectionWindow::ManualStart(int tolerance) {
    animCurrent = 0.0f;
    torrelanceSeconds = static_cast<float>(tolerance);
    ApplyAnimation();
}

void NoConnectionWindow::ApplyAnimation() {
    if (blackScreen) blackScreen->color = {0.0f, 0.0f, 0.0f, 0.5f * animCurrent};
    if (frameTransform) frameTransform->transform()->SetLocalScale({0.75f * animCurrent, 0.75f * animCurrent, 1.0f});
    // The red pulse runs on unscaled time, so it goes on while the game is paused; its strength
    // moves between 0 and 0.4.
    if (icon) {
        double t = hasEngine() ? engine().time.unscaledTime() : 0.0;
        icon->color = {static_cast<float>((std::sin(M_PI * t) + 1.0) * 0.2), 0.0f, 0.0f, 1.0f};
    }
    // The approach never quite reaches 0, so closing ends below 1/512. At 60 fps each step keeps 1
    // - 16/60 = 0.733 of the value, which takes 21 frames from fully open. Deactivating the frame
    // here is what makes Visible false.
    if (animGoal == 0.0f && animCurrent < 0.001953125f) {
        if (blackScreen) blackScreen->SetEnabled(false);
        if (frameTransform) frameTransform->SetActive(false);
    }
}

void NoConnectionWindow::ManualUpdate(float deltaTime) {
    // Kept at most a full step: a long frame must not overshoot and swing the animation apart.
    animCurrent += (animGoal - animCurrent) * std::min(1.0f, deltaTime * 16.0f);
    ApplyAnimation();
    // Any online frame resets the count, so only an unbroken offline stretch adds up to the
    // tolerance. The new goal takes effect on the next update.
    if (Online()) {
        disconnection = 0.0f;
        animGoal = 0.0f;
    } else {
        disconnection += deltaTime;
    }
}

bool NoConnectionWindow::TryShow() {
    if (Online()) return false;
    eng::Log::Info("CheckConnection : " + eng::NumberText::Shortest(disconnection) + " <> " +
                   eng::NumberText::Shortest(torrelanceSeconds));
    if (disconnection > torrelanceSeconds) {
        Show();
        return true;
    }
    return false;
}

// Waits for Visible rather than for TryShow's result, so a window still closing from earlier is
// waited for too. Someone else must keep calling ManualUpdate, or an open window never closes and
// this never ends.
eng::Routine NoConnectionWindow::CoTryShow() {
    TryShow();
    while (Visible()) co_yield nullptr;
}

const char* NoConnectionWindow::MessageFor(eng::SystemLanguage language) {
    switch (language) {
        case eng::SystemLanguage::Chinese:
        case eng::SystemLanguage::ChineseSimplified:
            return "读取数据失败\n请检查您的网络连接状态";
        case eng::SystemLanguage::Japanese:
            return "データを読み込めません\n接続を確認してください";
        default:
            return "Can't load data\nCheck your connection";
    }
}

void NoConnectionWindow::Show() {
    if (blackScreen) blackScreen->SetEnabled(true);
    if (frameTransform) frameTransform->SetActive(true);
    animGoal = 1.0f;
    eng::Platform* p = FindPlatform();
    if (text) text->SetText(MessageFor(p ? p->info().Language() : eng::SystemLanguage::English));
}

void NoConnectionWindow::Hide() { animGoal = 0.0f; }

// For "ver2.0" from 0 it skips 3 characters, reads 2, takes the point as well and returns 5, the
// offset where the next number starts. A start at or past the end gives no number and returns 0.
int NoConnectionWindow::ExtractNumber(std::optional<int>& number, std::string_view text, int start) {
    number.reset();
    size_t i = static_cast<size_t>(std::max(start, 0));
    const size_t begin = i;
    auto digit = [&](size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
    while (i < text.size() && !digit(i)) ++i;
    if (i >= text.size()) return static_cast<int>(i - begin);
    long long v = 0;
    while (digit(i)) {
        // Capped at every digit, so the long long cannot overflow however many digits follow.
        v = std::min<long long>(v * 10 + (text[i] - '0'), INT_MAX);
        ++i;
    }
    number = static_cast<int>(v);
    if (i < text.size()) ++i;  // the separator after the digits
    return static_cast<int>(i - begin);
}

void NoConnectionWindow::ExtractVersionNumber(std::optional<int>& major, std::optional<int>& minor,
                                              std::optional<int>& patch, std::string_view text) {
    int at = 0;
    at += ExtractNumber(major, text, at);
    at += ExtractNumber(minor, text, at);
    ExtractNumber(patch, text, at);
}

}  // namespace Zelto
