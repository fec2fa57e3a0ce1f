/*
 * Registers a balloon marker that has no serialized fields and builds its object as two layered
 * sprites.
 */
#include "level/LevelBalloon.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

ENG_COMPONENT(LevelBalloon, "LevelBalloon") {}

void LevelBalloon::Setup(eng::SceneObject& obj) {
    obj.SetName("LevelBalloon");
    if (!obj.GetComponent<LevelBalloon>()) obj.AddComponent<LevelBalloon>();
    obj.AddComponent<eng::SpriteRenderer>()->sortingOrder = -11;
    eng::SceneObject* icon = obj.scene()->CreateObject("Icon", &obj);
    // The higher sorting order draws the icon over the balloon's own sprite.
    icon->AddComponent<eng::SpriteRenderer>()->sortingOrder = -10;
}
