/*
 * Polls the shared level state each frame and steps a small routine that reveals `root`.
 */
#include "level/gimmicks/LevelRobotEye.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "frame/Data.h"
#include "level/Level.h"

ENG_COMPONENT(LevelRobotEye, "LevelRobotEye") { r.Field("root", &LevelRobotEye::root); }

void LevelRobotEye::Start() {
    if (root) root->sceneObject()->SetActive(false);
}

void LevelRobotEye::Update() {
    Level* level = Data::level.get();
    // The routine object is kept after it is created, so a level that stays cleared does not start
    // a second one.
    if (level && level->startLevel && level->clearLevel && !coroutine)
        coroutine = std::make_unique<ManualCoroutine>(CoClearLevel(), true);
    if (coroutine) coroutine->MoveNext();
}

eng::Routine LevelRobotEye::CoClearLevel() {
    if (root) root->sceneObject()->SetActive(true);
    co_return;
}
