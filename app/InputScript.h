// Pointer events played into the engine at given frames (--input-script FILE), for end-to-end
// tests and demos. The file is a JSON list of steps; positions are in the UI's reference units
// (1080 x 1920, origin bottom-left) so a script fits any window size:
//
//   [ {"frame": 120, "click": [970, 1630]},        press now, release 2 frames later
//     {"frame": 200, "down": [540, 500]}, {"frame": 210, "move": [600, 700]}, {"frame": 230, "up": [600, 700]},
//     {"frame": 240, "key": "R"} ]                 a tap of a development key (letters and digits)
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace eng {
class Engine;
}

class InputScript {
public:
    struct Step {
        long long frame = 0;
        enum Kind { Down, Move, Up, Key } kind = Down;
        eng::Vector2 position;
        char key = 0;
    };

    // nullptr and `error` (naming the file and the step) when the file is unusable.
    static std::unique_ptr<InputScript> Load(const std::string& file, std::string& error);
    // Pushes the steps due before the engine's next frame.
    void Feed(eng::Engine& engine);

    std::vector<Step> steps;

private:
    size_t _next = 0;
};
