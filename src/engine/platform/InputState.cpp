/*
 * Turns pushed input into state that the rest of the frame reads. The Push calls only queue;
 * CollectEvents drains the queue in order through the Apply methods, which update the lasting
 * state (held buttons, keys, touches) and the per-frame records (events, key edges, text, scroll).
 * EndOfFrame clears those records but leaves the held state, so a button stays held across frames
 * until its release is applied. SetScreen skips the queue and takes effect at once.
 */
#include "engine/platform/InputState.h"

#include <algorithm>

namespace eng {

// The comparison has to come before the assignment. A change of dpi alone is stored without
// raising the flag, and so is a first report of 540x960, which equals the defaults.
void InputState::SetScreen(ScreenInfo s) {
    if (s.width != _screen.width || s.height != _screen.height) _resized = true;
    _screen = s;
}

void InputState::PushPointerDown(Vector2 p, int id) { _pending.push_back({Pending::Pointer, PointerPhase::Down, p, id}); }
void InputState::PushPointerMove(Vector2 p, int id) { _pending.push_back({Pending::Pointer, PointerPhase::Move, p, id}); }
void InputState::PushPointerUp(Vector2 p, int id) { _pending.push_back({Pending::Pointer, PointerPhase::Up, p, id}); }
void InputState::PushTouchDown(Vector2 p, int64_t f) { _pending.push_back({Pending::Touch, PointerPhase::Down, p, f}); }
void InputState::PushTouchMove(Vector2 p, int64_t f) { _pending.push_back({Pending::Touch, PointerPhase::Move, p, f}); }
void InputState::PushTouchUp(Vector2 p, int64_t f) { _pending.push_back({Pending::Touch, PointerPhase::Up, p, f}); }
void InputState::PushKeyDown(KeyCode k) {
    Pending e{Pending::KeyDown};
    e.key = k;
    _pending.push_back(std::move(e));
}
void InputState::PushKeyUp(KeyCode k) {
    Pending e{Pending::KeyUp};
    e.key = k;
    _pending.push_back(std::move(e));
}
void InputState::PushText(std::string utf8) {
    Pending e{Pending::Text};
    e.text = std::move(utf8);
    _pending.push_back(std::move(e));
}
// The delta travels in the position field, and the phase is only a filler that CollectEvents
// ignores for this kind.
void InputState::PushScroll(Vector2 d) { _pending.push_back({Pending::Scroll, PointerPhase::Move, d}); }

void InputState::CollectEvents() {
    // Events pushed while applying (none today) would wait for the next frame. The two buffers
    // trade places and keep their room.
    std::vector<Pending>& batch = _applying;
    // Last frame's batch is still in here; without the clear, the swap would put it back in the
    // queue to be applied again.
    batch.clear();
    batch.swap(_pending);
    for (auto& e : batch) {
        switch (e.kind) {
            // Ids are queued as 64 bits for the sake of fingers. A pointer id was pushed as an
            // int, so narrowing it loses nothing.
            case Pending::Pointer: ApplyPointer(e.phase, e.position, static_cast<int>(e.id)); break;
            case Pending::Touch: ApplyTouch(e.phase, e.position, e.id); break;
            case Pending::KeyDown: ApplyKey(e.key, true); break;
            case Pending::KeyUp: ApplyKey(e.key, false); break;
            case Pending::Text: _text += e.text; break;
            case Pending::Scroll: _scroll += e.position; break;
        }
    }
}

void InputState::ApplyPointer(PointerPhase phase, Vector2 p, int id) {
    const bool primary = id == kMouseLeft;
    // One bit for each button: -1 gives 1, -2 gives 2, -3 gives 4. Ids beyond -8..-1 share the bit
    // of the nearer end.
    const int bit = 1 << std::clamp(-id - 1, 0, 7);
    if (phase == PointerPhase::Down) {
        if (_mouseButtonsHeld & bit) return;  // a repeated press of a held button is not news
        _mouseButtonsHeld |= bit;
        // Counts mouse buttons and fingers together. The early returns for repeated presses and
        // unmatched releases keep it balanced.
        ++_heldCount;
        if (primary) _primaryHeld = true;
    } else if (phase == PointerPhase::Up) {
        if (!(_mouseButtonsHeld & bit)) return;  // a release without its press (focus came back)
        _mouseButtonsHeld &= ~bit;
        --_heldCount;
        if (primary) _primaryHeld = false;
    }
    // The mouse always moves the pointer; while a touch is primary, the touch owns it.
    if (_primaryFinger < 0) _pointerPosition = p;
    // The event carries the mouse's own position even while a touch owns the shared pointer
    // position.
    _events.push_back({phase, p, id, primary, false});
}

void InputState::ApplyTouch(PointerPhase phase, Vector2 p, int64_t finger) {
    auto it = std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.fingerId == finger; });
    if (phase == PointerPhase::Down) {
        if (it != _touches.end()) return;
        // With indices 0, 1 and 2 in use, lifting the finger at 1 makes the next new finger 1,
        // while the others keep theirs.
        int index = 0;  // the lowest free index, as touch ids are reused
        while (std::any_of(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.index == index; })) ++index;
        _touches.push_back({finger, index});
        ++_heldCount;
        // Primary is handed out only on a press. When the primary finger lifts, fingers still down
        // are not promoted; the next new one takes the role.
        if (_primaryFinger < 0) {
            _primaryFinger = finger;
            _primaryHeld = true;
        }
        // The push_back may have reallocated the list, so the iterator is taken afresh.
        it = _touches.end() - 1;
    } else if (it == _touches.end()) {
        return;  // moves and releases of a finger we never saw go down
    }
    // Both values are read before the erase below, which invalidates the iterator, because the
    // event still needs them.
    const int index = it->index;
    const bool primary = finger == _primaryFinger;
    if (primary) _pointerPosition = p;
    if (phase == PointerPhase::Up) {
        _touches.erase(it);
        --_heldCount;
        if (primary) {
            _primaryFinger = -1;
            _primaryHeld = false;
        }
    }
    _events.push_back({phase, p, index, primary, true});
}

void InputState::ApplyKey(KeyCode k, bool down) {
    auto i = static_cast<size_t>(k);
    // A negative key wraps to a huge index in the cast and is rejected by the same range check.
    if (k == KeyCode::None || i >= _held.size()) return;
    if (down) {
        if (!_held[i]) _down[i] = true;  // key repeat is not a new press
        _held[i] = true;
    } else if (_held[i]) {
        // A press and release in one batch leave both edge flags set and the key not held, so a
        // quick tap is still seen.
        _held[i] = false;
        _up[i] = true;
    }
}

bool InputState::PointerDownThisFrame() const {
    return std::any_of(_events.begin(), _events.end(), [](const PointerEvent& e) { return e.phase == PointerPhase::Down; });
}
bool InputState::PointerUpThisFrame() const {
    return std::any_of(_events.begin(), _events.end(), [](const PointerEvent& e) { return e.phase == PointerPhase::Up; });
}
bool InputState::anyKeyDown() const { return std::find(_down.begin(), _down.end(), true) != _down.end(); }

void InputState::EndOfFrame() {
    _events.clear();
    std::fill(_down.begin(), _down.end(), false);
    std::fill(_up.begin(), _up.end(), false);
    _text.clear();
    _scroll = {};
    _resized = false;
}

}  // namespace eng
