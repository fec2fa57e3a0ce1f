// Data: the static hub of the game's shared state. Every component and routine reaches the player's
// saved progress, the run-time references to the managers, the current level, the per-frame pointer
// state, the game's A/B values, the interstitial pacing and the debug switches through it instead of
// through references handed around. Initialize() replaces every record with a fresh one at start-up;
// only `level` changes afterwards, once per level.
#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "frame/AbTest.h"
#include "frame/AdData.h"
#include "frame/DebugData.h"
#include "frame/GameData.h"
#include "frame/InputData.h"
#include "frame/UserData.h"

namespace eng {
class Engine;
class Platform;
}  // namespace eng
class Level;
namespace eng { struct Time; }

class Data {
public:
    Data() = delete;

    static inline UserData user{};
    // None until the first start-up step has run.
    static inline std::unique_ptr<GameData> game{};
    // The level that is running now (owned by its scene object); none until the first is built.
    static inline eng::Ref<Level> level{};
    static inline InputData input{};
    static inline std::unique_ptr<AbTest> abTest{};
    static inline std::unique_ptr<AdData> ad{};
    static inline DebugData debug{};
    // The platform of the running game (its data folder, network, device), for the few static
    // calls that have nothing else to reach it by; none until Initialize.
    static inline eng::Platform* platform = nullptr;
    // The running game's time, read by the routine driver's waits (ManualCoroutine::CoWait has only
    // its duration to go on); none until Initialize.
    static inline const eng::Time* time = nullptr;

    // Fills the hub with fresh records for the game `engine` runs (once per start-up; earlier
    // records are replaced).
    static void Initialize(eng::Engine& engine);
    // Called by the level loop at the start of every level, before the UI and the level exist.
    static void StartLevel();
    // Drops every record (tests and the end of a run).
    static void Reset();
};
