/*
 * Plays a short burst of effects on its own object: a scale punch, a colour flash, a particle
 * prefab, a sound and a haptic. PlayFeedbacks() stores the resting scale and colour, which the two
 * coroutines animate towards and set at their end, so the capture has to come before they start.
 * The prefab, sound and sprite are optional, and a missing one skips just its own effect.
 */
#include "sdk/FeedbackPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "sdk/Haptics.h"

ENG_COMPONENT(FeedbackPlayer, "FeedbackPlayer") {
    r.Field("punchScale", &FeedbackPlayer::punchScale)
        .Field("punchDuration", &FeedbackPlayer::punchDuration)
        .Field("flashColor", &FeedbackPlayer::flashColor)
        .Field("flashDuration", &FeedbackPlayer::flashDuration)
        .Field("particles", &FeedbackPlayer::particles)
        .Field("sound", &FeedbackPlayer::sound);
}

void FeedbackPlayer::PlayFeedbacks(FeedbackSwitches switches) {
    ++plays;
    eng::Log::Info("[FeedbackPlayer] " + sceneObject()->name() + " plays its feedbacks");
    if (!_running) {  // a new play during one restarts from the resting look, not from the peak
        _restScale = transform()->localScale();
        auto* sr = sceneObject()->GetComponent<eng::SpriteRenderer>();
        _restColor = sr ? sr->color : eng::Color::white();
    }
    // The old coroutines must stop first, or two punches would write the scale in the same frames.
    // A stopped punch does not reach the line that clears `_running`, so the flag is set for the
    // new one here.
    StopAllCoroutines();
    _running = true;
    StartCoroutine(CoPunch());
    if (sceneObject()->GetComponent<eng::SpriteRenderer>()) StartCoroutine(CoFlash());
    eng::Resources* res = engine().GetSystem<eng::Resources>();
    if (!particles.empty() && res) {
        if (auto prefab = res->Load<eng::Prefab>(particles.path)) {
            // Placed under this object's parent, so the effect does not take on the punch scale.
            eng::SceneObject* fx = prefab->Instantiate(*sceneObject()->scene(), sceneObject()->parent());
            if (fx) fx->transform()->SetPosition(transform()->position());
        }
    }
    eng::Audio* audio = engine().GetSystem<eng::Audio>();
    if (switches.sound && !sound.empty() && audio) {
        if (auto clip = audio->Load(sound.path)) {
            auto* source = sceneObject()->GetComponent<eng::AudioSource>();
            if (!source) source = sceneObject()->AddComponent<eng::AudioSource>();
            source->SetClip(clip);
            source->Play();
            ++soundsPlayed;
        }
    }
    if (switches.vibration) {
        Haptics::PlayPreset(Haptics::Preset::MediumImpact);
        ++hapticsPlayed;
    }
}

eng::Routine FeedbackPlayer::CoPunch() {
    // The floor keeps t / d from dividing by zero.
    const float d = std::max(0.01f, punchDuration);
    for (float t = 0; t < d; t += engine().time.deltaTime()) {
        float u = t / d;
        // With punchScale 0.2 the factor is 1 at the start, about 1.106 a quarter of the way, 1.1
        // at half and 1 again at the end.
        float k = 1.0f + punchScale * std::sin(u * 3.14159265f) * (1.0f - u);  // up fast, settle
        transform()->SetLocalScale(_restScale * k);
        co_yield nullptr;
    }
    // The loop's last step falls short of u = 1, so the exact resting scale is set here.
    transform()->SetLocalScale(_restScale);
    _running = false;
}

eng::Routine FeedbackPlayer::CoFlash() {
    auto* sr = sceneObject()->GetComponent<eng::SpriteRenderer>();
    const float d = std::max(0.01f, flashDuration);
    for (float t = 0; t < d && sr; t += engine().time.deltaTime()) {
        // Starts at the full flash colour and fades to the stored one; without a sprite renderer
        // the loop does not run.
        sr->color = eng::Color::Lerp(flashColor, _restColor, t / d);
        co_yield nullptr;
    }
    if (sr) sr->color = _restColor;
}
