// eng::InputState: this frame's pointer, touch and key input, and the screen's size and dpi, as the
// game and the UI event system read them. The host pushes real window events into it; autoplay and
// tests inject synthetic ones through the same calls, so both take exactly the same path.
//
// Conventions: positions are screen pixels with the origin at the bottom-left (y grows upwards);
// the mouse's left button and the first finger down are the primary pointer, whose position is
// `pointerPosition()`. Events pushed at any time are applied at the next CollectEvents phase, in
// the order they were pushed; the per-frame lists and the down/up flags are cleared at EndOfFrame.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Vector2.h"

namespace eng {

enum class PointerPhase { Down, Move, Up };

// Pointer ids: the mouse buttons are negative as in the engine's pointer events (-1 left, -2 right,
// -3 middle); touches use their finger index (0 for the first finger down, 1 for the next, ...).
inline constexpr int kMouseLeft = -1;
inline constexpr int kMouseRight = -2;
inline constexpr int kMouseMiddle = -3;

struct PointerEvent {
    PointerPhase phase = PointerPhase::Move;
    Vector2 position;     // screen pixels, origin bottom-left
    int pointerId = kMouseLeft;
    bool primary = true;  // the mouse's left button or the primary touch
    bool touch = false;
};

// Keys the game and the UI read. Letters and digits are contiguous so a key can be computed.
enum class KeyCode : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    Space, Return, Escape, Backspace, Tab, Delete, Home, End,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// Size of the rendered screen in pixels and its density. Cameras without a target texture and
// hit tests use this size; with a rendering resolution set, it is that resolution, not the window's.
struct ScreenInfo {
    int width = 540;
    int height = 960;
    float dpi = 0.0f;  // 0: unknown
};

class InputState final : public EngineSystem {
public:
    explicit InputState(Engine& engine) : _engine(engine) {}

    // Applied early so every later phase of the frame sees this frame's input.
    int Order() const override { return -1000; }
    void CollectEvents() override;
    void EndOfFrame() override;

    // The engine's input, or nullptr when the running engine has none.
    static InputState* Of(Engine& engine) { return engine.GetSystem<InputState>(); }
    Engine& engine() const { return _engine; }

    // --- Reading -------------------------------------------------------------------------------
    Vector2 pointerPosition() const { return _pointerPosition; }
    // The primary pointer is pressed (mouse left button held or the primary finger down).
    bool pointerHeld() const { return _primaryHeld; }
    // Any mouse button or finger is pressed.
    bool anyPointerHeld() const { return _heldCount > 0; }
    // This frame's pointer events in arrival order.
    const std::vector<PointerEvent>& pointerEvents() const { return _events; }
    bool PointerDownThisFrame() const;
    bool PointerUpThisFrame() const;
    int touchCount() const { return static_cast<int>(_touches.size()); }
    // Wheel movement this frame (x right, y up).
    Vector2 scrollDelta() const { return _scroll; }

    bool GetKey(KeyCode k) const { return Bit(_held, k); }
    bool GetKeyDown(KeyCode k) const { return Bit(_down, k); }
    bool GetKeyUp(KeyCode k) const { return Bit(_up, k); }
    // True once when `k` went down this frame: the caller takes the press, and later readers of
    // this frame see no press (Escape closing a window must not also ask to quit).
    bool UseKeyDown(KeyCode k) {
        if (!Bit(_down, k)) return false;
        _down[static_cast<size_t>(k)] = false;
        return true;
    }
    bool anyKeyDown() const;
    // Text typed this frame (UTF-8), for text fields.
    const std::string& textInput() const { return _text; }

    const ScreenInfo& screen() const { return _screen; }
    // True in the frame in which the screen size changed.
    bool screenResized() const { return _resized; }
    // The host (or a test) reports the screen; a change raises screenResized for one frame.
    void SetScreen(ScreenInfo s);

    // --- Pushing events (the host's real events and synthetic ones alike) -----------------------
    void PushPointerDown(Vector2 position, int pointerId = kMouseLeft);
    void PushPointerMove(Vector2 position, int pointerId = kMouseLeft);
    void PushPointerUp(Vector2 position, int pointerId = kMouseLeft);
    // Touches: finger ids are the host's (any int >= 0); the first finger down becomes primary.
    void PushTouchDown(Vector2 position, int64_t fingerId);
    void PushTouchMove(Vector2 position, int64_t fingerId);
    void PushTouchUp(Vector2 position, int64_t fingerId);
    void PushKeyDown(KeyCode k);
    void PushKeyUp(KeyCode k);
    void PushText(std::string utf8);
    void PushScroll(Vector2 delta);

    // A press and its release at one point in the same frame (a tap), for tests and scripts.
    void InjectTap(Vector2 position) {
        PushPointerDown(position);
        PushPointerUp(position);
    }

private:
    struct Pending {
        enum Kind { Pointer, Touch, KeyDown, KeyUp, Text, Scroll } kind;
        PointerPhase phase = PointerPhase::Move;
        Vector2 position;
        int64_t id = 0;
        KeyCode key = KeyCode::None;
        std::string text;
    };
    struct Touch {
        int64_t fingerId;
        int index;  // the pointer id reported for this finger
    };
    using KeyBits = std::vector<bool>;
    static bool Bit(const KeyBits& b, KeyCode k) {
        auto i = static_cast<size_t>(k);
        return i < b.size() && b[i];
    }
    void ApplyPointer(PointerPhase phase, Vector2 position, int pointerId);
    void ApplyTouch(PointerPhase phase, Vector2 position, int64_t fingerId);
    void ApplyKey(KeyCode k, bool down);

    Engine& _engine;
    std::vector<Pending> _pending;
    std::vector<Pending> _applying;  // the batch CollectEvents works through
    std::vector<PointerEvent> _events;
    std::vector<Touch> _touches;
    int64_t _primaryFinger = -1;
    Vector2 _pointerPosition;
    bool _primaryHeld = false;
    int _mouseButtonsHeld = 0;
    int _heldCount = 0;
    Vector2 _scroll;
    std::string _text;
    KeyBits _held = KeyBits(static_cast<size_t>(KeyCode::Count), false);
    KeyBits _down = KeyBits(static_cast<size_t>(KeyCode::Count), false);
    KeyBits _up = KeyBits(static_cast<size_t>(KeyCode::Count), false);
    ScreenInfo _screen;
    bool _resized = false;
};

}  // namespace eng
