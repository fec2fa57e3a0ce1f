/*
 * Animates a looping finger hint from accumulated time. Show switches the root on, rewinds the
 * clock and draws the first frame at once through ManualUpdate. From then on the owner must call
 * ManualUpdate each frame, and those calls do nothing while the root is inactive.
 */
#include "service/Instruction.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"

ENG_COMPONENT(Zelto::HyperCasual::Instruction, "Instruction") {
    using I = Zelto::HyperCasual::Instruction;
    r.Field("start", &I::start)
        .Field("end", &I::end)
        .Field("moveDuration", &I::moveDuration)
        .Field("root", &I::root)
        .Field("fingerImage", &I::fingerImage);
}

namespace Zelto::HyperCasual {

void Instruction::Show() {
    if (root) root->SetActive(true);
    time = 0.0f;
    ManualUpdate(0.0f);
}

void Instruction::Hide() {
    if (root) root->SetActive(false);
}

void Instruction::ManualUpdate(float deltaTime) {
    if (!Visible()) return;
    time += deltaTime;
    // A zero duration would divide by zero: the finger then rests at its start.
    float p = moveDuration > 0.0f ? time / moveDuration : 0.0f;
    float f = p - std::floor(p);
    // Quadratic ease-out: halfway through a cycle f = 0.5 gives e = 0.75, so the finger is three
    // quarters along at alpha 0.25.
    float e = std::clamp(1.0f - (1.0f - f) * (1.0f - f), 0.0f, 1.0f);
    if (!fingerImage) return;
    if (auto* rt = fingerImage->sceneObject()->GetComponent<eng::RectTransform>())
        rt->SetAnchoredPosition(start + (end - start) * e);
    fingerImage->color.a = 1.0f - e;
}

}  // namespace Zelto::HyperCasual
