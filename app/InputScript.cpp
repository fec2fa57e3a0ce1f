/*
 * Turns a JSON list of timed steps into pointer and key events for the engine. Load validates the
 * steps and sorts them by frame; Feed walks that sorted list with a cursor that only moves
 * forward, so each step is pushed once. Feed has to run before the engine frame whose input it
 * supplies.
 */
#include "InputScript.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/JsonLimits.h"
#include "engine/platform/InputState.h"

namespace {
bool ReadPoint(const nlohmann::json& j, eng::Vector2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}
}  // namespace

std::unique_ptr<InputScript> InputScript::Load(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file;
        return nullptr;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    if (eng::JsonTooDeep(ss.str())) {
        error = file + ": " + eng::JsonTooDeepMessage();
        return nullptr;
    }
    // Parsing without exceptions yields a discarded value for malformed text, which also fails the
    // array test.
    nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (!j.is_array()) {
        error = file + ": not a JSON list of steps";
        return nullptr;
    }
    auto script = std::make_unique<InputScript>();
    for (size_t i = 0; i < j.size(); ++i) {
        const auto& s = j[i];
        std::string at = file + ": step " + std::to_string(i) + ": ";
        // A bound far past any run keeps the click's release frame (frame + 2) from overflowing.
        constexpr long long kMaxFrame = 1'000'000'000'000;
        // nlohmann stores large positive integers as unsigned; that case is bounded before the
        // signed reads, which would turn 18446744073709551615 into -1.
        if (!s.is_object() || !s.contains("frame") || !s["frame"].is_number_integer() ||
            (s["frame"].is_number_unsigned() && s["frame"].get<unsigned long long>() > kMaxFrame) ||
            s["frame"].get<long long>() < 0 || s["frame"].get<long long>() > kMaxFrame) {
            error = at + "needs \"frame\", a whole number from 0 to " + std::to_string(kMaxFrame);
            return nullptr;
        }
        Step st;
        st.frame = s["frame"].get<long long>();
        eng::Vector2 p;
        // A click at frame 120 becomes two steps: Down at 120, pushed here, and Up at 122, pushed
        // at the end of the loop like the other kinds.
        if (s.contains("click") && ReadPoint(s["click"], p)) {
            st.kind = Step::Down;
            st.position = p;
            script->steps.push_back(st);
            st.kind = Step::Up;
            st.frame += 2;
        } else if (s.contains("down") && ReadPoint(s["down"], p)) {
            st.kind = Step::Down;
            st.position = p;
        } else if (s.contains("move") && ReadPoint(s["move"], p)) {
            st.kind = Step::Move;
            st.position = p;
        } else if (s.contains("up") && ReadPoint(s["up"], p)) {
            st.kind = Step::Up;
            st.position = p;
        } else if (s.contains("key") && s["key"].is_string() && s["key"].get<std::string>().size() == 1 &&
                   std::isalnum(static_cast<unsigned char>(s["key"].get<std::string>()[0]))) {
            st.kind = Step::Key;
            st.key = static_cast<char>(std::toupper(static_cast<unsigned char>(s["key"].get<std::string>()[0])));
        } else {
            error = at + "needs one of \"click\", \"down\", \"move\", \"up\" as [x, y], or \"key\" as one letter or digit";
            return nullptr;
        }
        script->steps.push_back(st);
    }
    // A click's release can land after later steps in the file, so sorting is needed. Stability
    // keeps file order within one frame, so a down listed before an up stays before it.
    std::stable_sort(script->steps.begin(), script->steps.end(),
                     [](const Step& a, const Step& b) { return a.frame < b.frame; });
    return script;
}

void InputScript::Feed(eng::Engine& engine) {
    eng::InputState* in = eng::InputState::Of(engine);
    if (!in) return;
    // With a frame count of 119 the coming frame is 120; steps for that frame or earlier are
    // pushed now.
    long long next = engine.frameCount() + 1;
    const eng::ScreenInfo& screen = in->screen();
    // In a 540 x 960 window both factors are 0.5, so [970, 1630] becomes (485, 815).
    const float sx = static_cast<float>(screen.width) / 1080.0f, sy = static_cast<float>(screen.height) / 1920.0f;
    while (_next < steps.size() && steps[_next].frame <= next) {
        const Step& s = steps[_next++];
        eng::Vector2 p{s.position.x * sx, s.position.y * sy};
        switch (s.kind) {
            case Step::Down: in->PushPointerDown(p); break;
            case Step::Move: in->PushPointerMove(p); break;
            case Step::Up: in->PushPointerUp(p); break;
            case Step::Key: {
                // Relies on KeyCode running unbroken from A and from Alpha0: 'R' becomes A + 17.
                // Load lets through only letters and digits, upper-cased, so whatever is not a
                // letter is a digit.
                eng::KeyCode k = s.key >= 'A' && s.key <= 'Z'
                                     ? static_cast<eng::KeyCode>(static_cast<int>(eng::KeyCode::A) + (s.key - 'A'))
                                     : static_cast<eng::KeyCode>(static_cast<int>(eng::KeyCode::Alpha0) + (s.key - '0'));
                in->PushKeyDown(k);
                in->PushKeyUp(k);  // a tap: pressed and released in this frame, so it can be pressed again
                break;
            }
        }
    }
}
