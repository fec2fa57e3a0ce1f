#include "frame/flow/AutoPlayer.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/InputState.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "frame/Data.h"
#include "level/Level.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "level/LevelMarkers.h"
#include "level/LevelSolution.h"
#include "ads/AdService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "sdk/MediationStandIn.h"
#include "service/hub/SystemService.h"
#include "ui/LevelUi.h"

ENG_COMPONENT(AutoPlayer, "AutoPlayer") {
    r.Field("retryAfter", &AutoPlayer::retryAfter)
        .Field("boundFactor", &AutoPlayer::boundFactor)
        .Field("boundWithoutSolution", &AutoPlayer::boundWithoutSolution)
        .Field("maxFailuresInARow", &AutoPlayer::maxFailuresInARow);
}

namespace {
enum Kind { Down, Move, Up };

eng::Vector2 PathPoint(const SolutionDrag& d, eng::Vector2 press, float u) {
    if (d.path.empty()) return press;
    // Even time per segment, from the press point through every path point.
    size_t n = d.path.size();
    float f = std::clamp(u, 0.0f, 1.0f) * static_cast<float>(n);
    size_t i = std::min(static_cast<size_t>(f), n - 1);
    float t = f - static_cast<float>(i);
    eng::Vector2 a = i == 0 ? press : d.path[i - 1];
    return a + (d.path[i] - a) * t;
}
}  // namespace

eng::Vector2 AutoPlayer::FollowBody(eng::Vector2 press) const {
    // Bodies settle or roll a little before their turn comes: press on the grabbable body nearest
    // the authored point (within reach), as a player would aim at the thing itself.
    Level* level = _level.get();
    if (!level || !Data::game) return press;
    const GameData& game = *Data::game;
    eng::Vector2 best = press;
    float bestDistance = 1.2f;
    for (eng::Rigidbody2D* body : level->sceneObject()->GetComponentsInChildren<eng::Rigidbody2D>()) {
        eng::SceneObject* o = body->sceneObject();
        bool grabbable = o->layer == game.layerGrabbable || o->layer == game.layerGrabbable1 ||
                         o->layer == game.layerGrabbable2 || o->GetComponent<LevelDraggable>();
        if (!grabbable) continue;
        eng::Vector2 at = body->transform()->position();
        float d = eng::Vector2::Distance(at, press);
        if (d < bestDistance) {
            bestDistance = d;
            best = at;
        }
    }
    return best;
}

bool AutoPlayer::ToScreen(eng::Vector2 world, eng::Vector2& screen) const {
    eng::Camera* cam = Data::game && Data::game->mainCamera ? Data::game->mainCamera.get() : eng::Camera::Main(engine().scene());
    if (!cam) return false;
    eng::Vector3 s = cam->WorldToScreenPoint({world.x, world.y, 0});
    screen = {s.x, s.y};
    return true;
}

void AutoPlayer::Push(int kind, eng::Vector2 world) {
    eng::InputState* in = eng::InputState::Of(engine());
    eng::Vector2 s;
    if (!in || !ToScreen(world, s)) return;
    _held = kind != Up;
    _last = world;
    if (kind == Down) in->PushPointerDown(s);
    else if (kind == Move) in->PushPointerMove(s);
    else in->PushPointerUp(s);
}

void AutoPlayer::Begin(Level* level) {
    _level = level;
    _solution = level ? level->GetComponent<LevelSolution>() : nullptr;
    _drag = 0;
    _t = 0;
    _phase = Phase::Wait;
    ++attempts;
    if (level && !_solution) eng::Log::Warning("[AutoPlayer] level " + level->sceneObject()->name() + " has no solution");
    DrawDrag();
}

void AutoPlayer::DrawDrag() {
    if (!_solution || _drag >= _solution->drags.size()) return;
    if (!_noise) {
        _current = _solution->drags[_drag];
        return;
    }
    NoisyDrag d = _noise->Perturb(_solution->drags[_drag]);
    _current = std::move(d.drag);
    _aimError = d.aimError;
}

float AutoPlayer::Bound() const {
    float length = 0.0f;
    if (_solution)
        for (const SolutionDrag& d : _solution->drags) length += std::max(d.wait, 0.0f) + std::max(d.duration, 0.0f) + std::max(d.hold, 0.0f);
    return length > 0.0f ? boundFactor * length : boundWithoutSolution;
}

void AutoPlayer::FailLevel(Level& level) {
    if (_drag < (_solution ? _solution->drags.size() : 0) && _phase != Phase::Wait)
        Push(Up, PathPoint(_current, _press, 1.0f));
    _phase = Phase::Done;
    eng::Log::Error("[AutoPlayer] level " + std::to_string(Data::user.level) + " (" + level.sceneObject()->name() +
                    ") unsolved after " + std::to_string(static_cast<int>(_played)) + " s: failed");
    level.failLevel = true;
}

void AutoPlayer::CountFailure() {
    // Failures by the bound and by the level itself count alike; a failed level keeps its number.
    _failureCounted = true;
    const int number = Data::user.level;
    _failuresInARow = number == _failedLevel ? _failuresInARow + 1 : 1;
    _failedLevel = number;
    if (_failuresInARow >= maxFailuresInARow) {
        gaveUpLevel = number;
        eng::Log::Error("[AutoPlayer] level " + std::to_string(number) + " failed " + std::to_string(_failuresInARow) +
                        " times in a row: the run ends");
    }
}

bool AutoPlayer::CloseAds() {
    Zelto::HyperCasual::SystemService* hub = Data::game ? Data::game->system.get() : nullptr;
    if (!hub || !hub->AdPlaying()) {
        _adOpen = 0.0f;
        return false;
    }
    eng::Engine& engine = this->engine();
    if (_held) {
        // The level ended under a held drag: the finger lifts before it goes for the ad.
        Push(Up, _last);
        _phase = Phase::Wait;
    }
    _adOpen += engine.time.unscaledDeltaTime();
    eng::SceneObject* target = engine.scene().Find(sdk::MediationStandIn::kAdCloseButtonPath);
    if (!target || !target->activeInHierarchy()) {
        eng::Button* next = hub->adService ? hub->adService->emergencyNextButton.get() : nullptr;
        target = next ? next->sceneObject() : nullptr;
    }
    auto* rect = target && target->activeInHierarchy() ? target->GetComponent<eng::RectTransform>() : nullptr;
    if (!rect) {
        _adSeen = 0.0f;
        return true;
    }
    _adSeen += engine.time.unscaledDeltaTime();
    if (_adSeen < 0.5f) return true;  // a moment to read it, as a person takes
    // Settle the layout first: without rendering, a canvas lays out only when pointers are tested.
    if (auto* canvas = target->GetComponentInParent<eng::Canvas>()) canvas->Layout();
    eng::Vector3 c[4];
    rect->GetWorldCorners(c);
    if (eng::InputState* in = eng::InputState::Of(engine)) {
        eng::Vector2 at{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
        in->PushPointerMove(at);  // the pointer comes to the button, then taps it
        in->InjectTap(at);
    }
    char buf[128];
    std::snprintf(buf, sizeof buf, "[AutoPlayer] taps %s after %.2f s of the ad", target->name().c_str(), _adOpen);
    eng::Log::Info(buf);
    _adSeen = 0.0f;
    return true;
}

bool AutoPlayer::CloseOutsideScreen() {
    // A screen of an outside SDK or of the service layer waits for a person (the store's review
    // sheet, the consent dialog): its close button is tapped as a finger would.
    if (_closing) {
        eng::InputState* in = eng::InputState::Of(engine());
        if (in) in->PushPointerUp(_closeAt);
        _closing = false;
        return true;
    }
    if (engine().time.frameCount() % 10 != 0) return false;
    eng::Button* target = nullptr;
    engine().scene().ForEachComponent([&](eng::Component& c) {
        auto* b = dynamic_cast<eng::Button*>(&c);
        if (!target && b && b->isActiveAndEnabled() && b->sceneObject()->tag == kCloseTag) target = b;
    });
    auto* rt = target ? target->sceneObject()->GetComponent<eng::RectTransform>() : nullptr;
    eng::InputState* in = eng::InputState::Of(engine());
    if (!rt || !in) return false;
    eng::Vector3 corners[4];
    rt->GetWorldCorners(corners);
    _closeAt = {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    in->PushPointerDown(_closeAt);
    _closing = true;
    return true;
}

void AutoPlayer::Update() {
    if (CloseOutsideScreen()) return;
    if (!Data::game || !Data::game->initialized) return;
    if (CloseAds()) return;
    Level* level = Data::level.get();
    if (!FollowLevel(level)) return;
    if (level && level->failLevel && !_failureCounted && !_noise) CountFailure();
    if (_noise && level && level->clearLevel && _play.result == LevelPlay::Result::Unfinished) {
        _play.result = LevelPlay::Result::Cleared;
        // A clear comes before a retry asked for in the same frames.
        if (_retryTapped) --_tryRetries;
        _retryTapped = false;
    }
    if (!level || !level->startLevel || !level->loopLevel || level->failLevel) return;
    const float dt = engine().time.deltaTime();
    if (_retryTapped) {
        // The tap on the retry button is taken up within a frame or two; should the button not
        // answer, the level is retried all the same rather than left waiting.
        _t += dt;
        if (_t >= 2.0f) {
            eng::Log::Warning("[AutoPlayer] the retry button did not answer: the level is retried");
            level->retryLevel = true;
            _retryTapped = false;
        }
        return;
    }
    if (_phase == Phase::Done) return;
    _played += dt;
    if (_noise) _play.seconds += dt;
    if (_played >= Bound()) {
        if (_noise) {
            EndTry(*level);
            return;
        }
        FailLevel(*level);
        CountFailure();
        return;
    }
    if (!_solution) return;
    if (_drag >= _solution->drags.size()) {
        _t += dt;
        if (_t >= retryAfter) {
            // Its first pass missed (a lost press, a body that fell otherwise): say so, the checks
            // of the level list look for it.
            eng::Log::Info("[AutoPlayer] level " + std::to_string(Data::user.level) + " (" + level->sceneObject()->name() +
                           "): its solution did not clear; playing it again");
            Begin(level);
        }
        return;
    }
    _t += dt;
    StepDrag(_current);
}

bool AutoPlayer::FollowLevel(Level* level) {
    // A level that ends mid-drag must not leave the finger down: the next level's first press
    // would then be a move.
    if (_held && (level != _level.get() || !level || !level->loopLevel)) {
        Push(Up, _last);
        _phase = Phase::Wait;
    }
    if (level == _level.get()) return true;
    // The failed level has been counted once the next one is built: the run may end now.
    if (gaveUpLevel > 0) {
        engine().Quit();
        return false;
    }
    attempts = 0;
    _played = 0.0f;
    _failureCounted = false;
    _retryTapped = false;
    Begin(level);
    if (_noise && level) StartTry(*level);
    return true;
}

void AutoPlayer::StepDrag(const SolutionDrag& d) {
    switch (_phase) {
        case Phase::Wait:
            if (_t >= d.wait) {
                _press = FollowBody(d.press);
                if (_noise) _press += _aimError;
                Push(Down, _press);
                _phase = Phase::Move;
                _t = 0;
            }
            break;
        case Phase::Move: {
            float u = d.duration > 0 ? _t / d.duration : 1.0f;
            Push(Move, PathPoint(d, _press, u));
            if (u >= 1.0f) {
                _phase = Phase::Hold;
                _t = 0;
            }
            break;
        }
        case Phase::Hold:
            Push(Move, PathPoint(d, _press, 1.0f));
            if (_t >= d.hold) {
                Push(Up, PathPoint(d, _press, 1.0f));
                _phase = Phase::Wait;
                _t = 0;
                ++_drag;
                DrawDrag();
            }
            break;
        case Phase::Done: break;
    }
}

void AutoPlayer::PlayAsPerson(float skill, int maxTries, uint32_t seed) {
    _noise.emplace(skill, seed);
    _maxTries = std::max(maxTries, 1);
}

std::vector<LevelPlay> AutoPlayer::Plays() const {
    std::vector<LevelPlay> plays = _plays;
    if (_play.tries > 0) plays.push_back(_play);
    return plays;
}

void AutoPlayer::StartTry(Level& level) {
    const int number = Data::user.level;
    if (_play.tries > 0 && (_play.result != LevelPlay::Result::Unfinished || number != _play.level)) {
        _plays.push_back(_play);
        _play = {};
    }
    if (_play.tries == 0) {
        _play.level = number;
        _play.title = level.headerText;
    }
    // Only a try the level failed by itself gets here with no tries left.
    if (_play.tries >= _maxTries) {
        GiveUp(level);
        return;
    }
    ++_play.tries;
}

void AutoPlayer::EndTry(Level& level) {
    if (_held) Push(Up, _last);
    _phase = Phase::Done;
    char buf[160];
    std::snprintf(buf, sizeof buf, "[AutoPlayer] level %d try %d not cleared after %d s", _play.level, _play.tries,
                  static_cast<int>(_played));
    eng::Log::Info(buf);
    if (_play.tries >= _maxTries) {
        GiveUp(level);
        return;
    }
    TapRetry(level);
}

void AutoPlayer::TapRetry(Level& level) {
    // As a person retries: a tap on the HUD's retry button.
    auto* hud = dynamic_cast<LevelUi*>(level.ui.get());
    LevelUiRetryButton* button = hud ? hud->retryButton.get() : nullptr;
    eng::SceneObject* target = button && button->isActiveAndEnabled() ? button->sceneObject() : nullptr;
    auto* rect = target ? target->GetComponent<eng::RectTransform>() : nullptr;
    eng::InputState* in = eng::InputState::Of(engine());
    ++_tryRetries;
    if (!rect || !in) {
        level.retryLevel = true;
        return;
    }
    if (auto* canvas = target->GetComponentInParent<eng::Canvas>()) canvas->Layout();
    eng::Vector3 c[4];
    rect->GetWorldCorners(c);
    eng::Vector2 at{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
    in->PushPointerMove(at);
    in->InjectTap(at);
    _retryTapped = true;
    _t = 0.0f;
}

void AutoPlayer::GiveUp(Level& level) {
    eng::Log::Info("[AutoPlayer] level " + std::to_string(_play.level) + " not cleared in " +
                   std::to_string(_play.tries) + " tries: given up");
    _play.result = LevelPlay::Result::GivenUp;
    _phase = Phase::Done;
    // The development "next level" path: the number goes up, is saved, and the level ends unfinished.
    if (Data::user.level < std::numeric_limits<int>::max()) Data::user.level += 1;
    Data::user.Save();
    level.retryLevel = true;
}
