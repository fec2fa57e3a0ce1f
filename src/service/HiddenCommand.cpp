/*
 * Recognises a secret sequence of taps on a three-by-three grid laid over the screen. Raycast
 * serves only as a feed of pointer states and adds no hits; OnPointer turns each new press into a
 * digit and compares the latest digits with the two passwords. Initialize must run first, as it
 * sizes the buffers to the passwords.
 */
#include "service/HiddenCommand.h"

#include <cmath>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/platform/InputState.h"
#include "engine/render/Camera.h"

ENG_COMPONENT(Zelto::HiddenCommand, "HiddenCommand") {
    using H = Zelto::HiddenCommand;
    r.Field("camera", &H::camera).Field("password", &H::password).Field("safeModePassword", &H::safeModePassword);
}

namespace Zelto {

namespace {
// Nine characters no press produces: an empty full sequence can never match.
constexpr const char* kUnreachable = "---------";
}  // namespace

void HiddenCommand::Awake() { Initialize(); }

void HiddenCommand::Initialize() {
    if (password.empty()) password = kUnreachable;
    word.assign(password.size(), ' ');
    // At least two: a one-press safe sequence would open the menu on almost any tap.
    safeWord.assign(std::max<size_t>(safeModePassword.size(), 2), ' ');
}

// On a 300 by 600 screen, (250, 100) gives column 2 and row 0, so region 3. A point at x = 300
// gives column 3 and counts as outside, which is 0.
int HiddenCommand::RegionOf(eng::Vector2 p, eng::Vector2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return 0;
    int column = static_cast<int>(std::floor(p.x * 3.0f / screen.x));
    int row = static_cast<int>(std::floor(p.y * 3.0f / screen.y));
    if (column < 0 || column > 2 || row < 0 || row > 2) return 0;
    return 1 + column + 3 * row;
}

void HiddenCommand::OnPointer(eng::Vector2 position, bool pressed, eng::Vector2 screenSize) {
    // Only the change from up to down counts, so a held pointer enters one digit however often
    // this is called.
    if (!down && pressed) {
        if (int digit = RegionOf(position, screenSize); digit > 0) {
            const char c = static_cast<char>('0' + digit);
            // Drops the oldest digit and keeps the length: for password "159" the buffer goes from
            // blanks to "  1", " 15" and "159".
            if (!word.empty()) word = word.substr(1) + c;
            if (!safeWord.empty()) safeWord = safeWord.substr(1) + c;
            // The full password wins if both match on one press; in safe mode it is no longer
            // checked.
            if (!isSafeMode && word == password) {
                if (onMatch) onMatch();
            } else if (safeWord == safeModePassword) {
                isSafeMode = true;
                onSafeMatch();
            }
        }
    }
    down = pressed;
}

void HiddenCommand::Raycast(const eng::PointerEventData& event, std::vector<eng::RaycastResult>&) {
    eng::InputState* in = hasEngine() ? eng::InputState::Of(engine()) : nullptr;
    if (!in) return;
    OnPointer(event.position, event.pressed,
              {static_cast<float>(in->screen().width), static_cast<float>(in->screen().height)});
}

eng::Camera* HiddenCommand::eventCamera() const { return camera ? camera.get() : eng::Camera::Main(engine().scene()); }

}  // namespace Zelto
