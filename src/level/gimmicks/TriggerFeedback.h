// Plays the FeedbackPlayer on its object when a body that carries LevelDraggable enters its trigger,
// at most `triggerCount` times (a negative count: no limit). Every entry uses up one play, also one
// of a body that is not grabbable.
#pragma once
#include "engine/core/Component.h"

class TriggerFeedback final : public eng::Component {
public:
    int triggerCount = 1;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};
