// The hidden one-button test screen (--ui-test): the UI test prefab over a plain camera. It prints
// "ui test ready" once the screen has been drawn and "button clicked" when its button is clicked
// (then asks the engine to quit), so a real-window test can drive it with a real mouse.
#pragma once

namespace eng {
class Engine;
}

// Builds the screen on `engine` after its host exists; adds the UI event system and canvas renderer
// when the engine has none. False (with a message on stderr) when the screen cannot be loaded.
bool SetUpUiTestScene(eng::Engine& engine);
