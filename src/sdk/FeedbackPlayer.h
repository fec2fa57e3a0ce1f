// FeedbackPlayer: stand-in for the feedback-effects package. A component that plays a short
// sequence on its object when told to: a scale punch (the object grows by `punchScale` and settles
// back over `punchDuration`), a flash (its sprite renderer, if any, turns `flashColor` and fades
// back), particles (a clone of the `particles` template at the object), a sound (`sound`, a clip
// resource) and a haptic tap. The caller passes the player's switches: with sound off no sound is
// played, with vibration off no haptic is asked for. Every play is counted, so tests and the log
// can see what was played.
#pragma once
#include <string>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

struct FeedbackSwitches {
    bool sound = true;
    bool vibration = true;
};

class FeedbackPlayer final : public eng::Component {
public:
    float punchScale = 0.25f;     // fraction of the object's scale added at the peak
    float punchDuration = 0.35f;  // seconds
    eng::Color flashColor = eng::Color::white();
    float flashDuration = 0.25f;  // seconds
    eng::ResourcePath particles;  // an effect template; empty: no particles
    eng::ResourcePath sound;      // a clip; empty: no sound

    // Counts since the object was made.
    int plays = 0;
    int soundsPlayed = 0;
    int hapticsPlayed = 0;

    void PlayFeedbacks(FeedbackSwitches switches);

private:
    eng::Routine CoPunch();
    eng::Routine CoFlash();
    bool _running = false;
    eng::Vector3 _restScale;
    eng::Color _restColor;
};
