// The root component of every level template. Its start routine wires the level to its rig, walls,
// HUD and cameras, applies the level's physics and spring settings, then steps the level once per
// frame (grab, drag, release, HUD buttons, debug keys, the hand's line, the settings window) until an
// end flag is set, and runs the matching clear, fail or retry sequence. Gimmicks talk to the level
// only through its flags and `clearItems`.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "frame/ManualCoroutine.h"

class Player;
class LevelWall;
class LevelHud;
class LevelCamera;
class LevelWaterCamera;
class LevelClearItem;

class Level final : public eng::Component {
public:
    std::string headerText;
    std::string soundName;
    float fixedDeltaTime = 0.01f;
    float playerJointFrequency = 2.0f;
    float playerJointDistance = 0.0f;
    eng::ResourcePath skybox;  // a sky material; empty: the player's default sky

    eng::Ref<Player> player;
    eng::Ref<LevelWall> wall;
    eng::Ref<LevelHud> ui;
    eng::Ref<LevelCamera> camera;
    eng::Ref<LevelWaterCamera> waterCamera;
    std::unique_ptr<ManualCoroutine> coSetting;

    bool startLevel = false;
    bool loopLevel = false;
    bool clearLevel = false;
    bool failLevel = false;
    bool retryLevel = false;
    std::vector<eng::Ref<LevelClearItem>> clearItems;
    bool balloonEnabled = false;

    eng::Routine CoStartLevel();
    void ManualUpdate();
    eng::Routine CoSetting();

    void JustPointerDown();
    void PointerDown();
    void JustPointerUp();

    // Whether `item` is already counted.
    bool HasClearItem(const LevelClearItem* item) const;

private:
    void Prepare();
};
