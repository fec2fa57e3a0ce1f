/*
 * Spends a play on each entry before looking at who entered, then passes the user's sound and
 * vibration settings to the player.
 */
#include "level/gimmicks/TriggerFeedback.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/physics2d/Collider2D.h"
#include "frame/Data.h"
#include "level/LevelMarkers.h"
#include "sdk/FeedbackPlayer.h"

ENG_COMPONENT(TriggerFeedback, "TriggerFeedback") { r.Field("triggerCount", &TriggerFeedback::triggerCount); }

void TriggerFeedback::OnTriggerEnter2D(eng::Collider2D& other) {
    // A count of 1 drops to 0 and later entries stop here; a negative count passes both tests
    // unchanged.
    if (triggerCount == 0) return;
    if (triggerCount > 0) --triggerCount;
    if (!other.sceneObject()->GetComponent<LevelDraggable>()) return;
    if (auto* player = sceneObject()->GetComponent<FeedbackPlayer>())
        player->PlayFeedbacks({Data::user.sound, Data::user.vibration});
}
