/*
 * Each frame, picks the drag to show in the current level and either poses the finger and its
 * trail along it or hides them. DragToShow decides and also latches _taught, after which Update no
 * longer asks it. Show turns _time into poses through DragHintTimeline, and Place maps each one
 * from the world to the canvas.
 */
#include "ui/UiDragHint.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "frame/Data.h"
#include "level/Level.h"
#include "level/LevelDragHint.h"
#include "level/LevelSolution.h"
#include "level/Player.h"

ENG_COMPONENT(UiDragHint, "UiDragHint") {
    r.Field("_root", &UiDragHint::_root).Field("_trail", &UiDragHint::_trail).Field("_trailLag", &UiDragHint::_trailLag);
}

// Update hides only what Show has shown, so objects authored as active have to be switched off
// here.
void UiDragHint::Initialize() { Hide(); }

void UiDragHint::Update() {
    Level* level = Data::level.get();
    const SolutionDrag* drag = level && !_taught ? DragToShow(*level) : nullptr;
    if (!drag) {
        if (_showing) Hide();
        return;
    }
    // A new level starts its hint from the beginning. The clock advances after Show, so the first
    // pose drawn is the one at time 0.
    if (_level.get() != level) {
        _level = level;
        _time = 0.0f;
    }
    Show(*drag);
    _time += engine().time.deltaTime();
}

// The level checks come before the grab check, so a grab sets _taught only in a loop level that
// carries LevelDragHint. The result points into the level's own LevelSolution; Update fetches it
// again every frame and doesn't store it.
const SolutionDrag* UiDragHint::DragToShow(Level& level) {
    if (!level.loopLevel || !level.GetComponent<LevelDragHint>()) return nullptr;
    if (level.player && level.player->hand && level.player->hand->holding()) {
        // The first grab of the run, a synthetic one included: the player has got it.
        _taught = true;
        return nullptr;
    }
    const LevelSolution* solution = level.GetComponent<LevelSolution>();
    return solution && !solution->drags.empty() ? &solution->drags.front() : nullptr;
}

void UiDragHint::Show(const SolutionDrag& drag) {
    if (!_root) return;
    _showing = true;
    DragHintPose pose = DragHintTimeline::At(drag, _time);
    Place(*_root, pose.position, pose.alpha);
    float fade = 0.8f;
    for (size_t i = 0; i < _trail.size(); ++i, fade *= 0.65f) {
        if (!_trail[i]) continue;
        // Dot i replays the finger's path i + 1 lags late: at 0.07 s, the second dot is 0.14 s
        // behind. Its opacity builds on the finger's current alpha, times 0.8, 0.52, 0.338 and so
        // on, so the trail fades together with the finger.
        float lagged = _time - _trailLag * static_cast<float>(i + 1);
        Place(*_trail[i]->sceneObject(), DragHintTimeline::At(drag, lagged).position, pose.alpha * fade);
    }
}

void UiDragHint::Hide() {
    _showing = false;
    if (_root) _root->SetActive(false);
    for (auto& dot : _trail)
        if (dot) dot->sceneObject()->SetActive(false);
}

bool UiDragHint::ToLocal(eng::Vector2 world, eng::Vector2& local) const {
    eng::Camera* camera = Data::game ? Data::game->mainCamera.get() : nullptr;
    auto* rect = GetComponent<eng::RectTransform>();
    if (!camera || !rect) return false;
    eng::Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
    return rect->ScreenPointToLocalPoint({screen.x, screen.y}, local);
}

void UiDragHint::Place(eng::SceneObject& object, eng::Vector2 world, float alpha) {
    eng::Vector2 local;
    // `local` is used only when ToLocal succeeds; with no camera or rectangle the object is hidden
    // instead of being placed at a meaningless point.
    bool shown = alpha > 0.0f && ToLocal(world, local);
    object.SetActive(shown);
    if (!shown) return;
    object.transform()->SetLocalPosition({local.x, local.y, 0});
    // Each image keeps its authored colour; only its opacity follows the fade.
    for (eng::UiImage* image : object.GetComponentsInChildren<eng::UiImage>(true)) image->SetStateTint({1, 1, 1, alpha});
}
