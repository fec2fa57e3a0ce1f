// The drag hint on the game's canvas: a finger marker (and a short trail) that shows the first
// authored drag of a level asking for it (LevelDragHint), looping with a pause, until the player's
// first grab of the run. It sits above the world and below the HUD, and lives for the whole run, so
// a grab in one level keeps it away in every later one.
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace eng {
class RectTransform;
class UiImage;
}  // namespace eng
class Level;
struct SolutionDrag;

class UiDragHint final : public eng::Component {
public:
    eng::Ref<eng::SceneObject> _root;               // the finger marker, moved along the drag
    std::vector<eng::Ref<eng::UiImage>> _trail;     // dots that lag behind the finger, nearest first
    float _trailLag = 0.07f;                        // seconds between trail dots

    void Initialize();
    void Update() override;
    // Whether the player has grabbed something in this run (the hint is over for good).
    bool taught() const { return _taught; }
    bool showing() const { return _showing; }

private:
    // The drag to show in the running level, or none when the hint has nothing to do there.
    const SolutionDrag* DragToShow(Level& level);
    void Show(const SolutionDrag& drag);
    void Hide();
    // World point on the plane z = 0 to a local point of the hint's own rectangle.
    bool ToLocal(eng::Vector2 world, eng::Vector2& local) const;
    void Place(eng::SceneObject& object, eng::Vector2 world, float alpha);

    bool _taught = false;
    bool _showing = false;
    eng::Ref<Level> _level;
    float _time = 0.0f;
};
