/*
 * Builds the walls that line the visible play area. StartLevel checks the A/B value and schedules
 * CoStartLevel, which waits a frame, picks a camera, projects four screen corners onto the play
 * plane and clones one piece per switched-on edge under this object. The pieces are placed once
 * and not moved again here, so they match the camera as it stood at that moment.
 */
#include "level/LevelWall.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/InputState.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/math/Quaternion.h"
#include "frame/Data.h"
#include "frame/ResourcesUtil.h"
#include "frame/SceneObjectExtension.h"
#include "level/Level.h"
#include "level/LevelCamera.h"
#include "level/LevelScreens.h"
#include "engine/math/RaycastUtil.h"
#include "sdk/BannerStrip.h"

ENG_COMPONENT(LevelWall, "LevelWall") { r.Field("walls", &LevelWall::walls); }

namespace {
eng::Vector3 OnPlane(const eng::Camera& cam, eng::Vector3 screen) {
    eng::Ray r = cam.ScreenPointToRay(screen);
    return eng::RaycastUtil::Plane(r.origin, r.direction, {0, 0, 0}, {0, 0, 1});
}
}  // namespace

void LevelWall::StartLevel() {
    if (!Data::abTest || !Data::abTest->levelWall) return;
    StartCoroutine(CoStartLevel());
}

eng::Routine LevelWall::CoStartLevel() {
    co_yield nullptr;
    // Read only after the yield; any earlier, the level's camera might not be set and the game's
    // main camera would be used in its place.
    eng::Camera* cam = Data::level && Data::level->camera ? Data::level->camera->mainCamera.get() : nullptr;
    if (!cam && Data::game) cam = Data::game->mainCamera.get();
    if (!cam) {
        eng::Log::Error("[LevelWall] the level has no main camera: no walls built");
        co_return;
    }
    // The loop below indexes walls from 0 to 3, so a shorter list is refused here.
    if (walls.size() < 4) {
        eng::Log::Error("[LevelWall] walls must hold 4 entries (left, top, right, bottom), not " +
                        std::to_string(walls.size()));
        co_return;
    }
    const float w = static_cast<float>(cam->pixelWidth());
    const float h = static_cast<float>(cam->pixelHeight());
    // The bottom corners stand on the banner's strip, which is never part of the play area.
    const float strip = sdk::BannerStrip::Pixels({w, h});
    // The corners run clockwise from bottom left, so edge i joins corner i to corner (i + 1) % 4,
    // and edge 3 closes the ring from bottom right to bottom left.
    const eng::Vector3 corners[4] = {{0, strip, 0}, {0, h, 0}, {w, h, 0}, {w, strip, 0}};
    eng::Vector3 p[4];
    for (int i = 0; i < 4; ++i) p[i] = OnPlane(*cam, corners[i]);
    // Plain differences along x and y, which assumes that the screen's axes line up with the
    // world's.
    const float worldWidth = p[2].x - p[1].x;
    const float worldHeight = p[1].y - p[0].y;
    for (int i = 0; i < 4; ++i) {
        if (walls[static_cast<size_t>(i)] == 0) continue;
        auto* piece = ResourcesUtil::Instantiate<eng::SceneObject>(engine(), kTemplate, sceneObject());
        // A failed clone ends the whole routine; pieces built before it stay.
        if (!piece) co_return;
        SceneObjectExtension::SetRot(piece, eng::Quaternion::Euler(0, 0, static_cast<float>((i + 1) * 90)));
        // Even edges are vertical and take the height, odd ones the width. For a view 10 wide and
        // 20 high, the left piece is turned 90 degrees with length 20, the top one 180 degrees
        // with length 10.
        SceneObjectExtension::SetLScaleX(piece, i % 2 == 0 ? worldHeight : worldWidth);
        SceneObjectExtension::SetPos(piece, (p[i] + p[(i + 1) % 4]) * 0.5f);
        // Only the top piece goes on to the header step, and not in balloon mode.
        if (i != 1 || (Data::level && Data::level->balloonEnabled)) continue;
        LevelScreens* screens = Data::game ? Data::game->ui.get() : nullptr;
        eng::Transform* bottom = screens ? screens->HeaderBottom() : nullptr;
        if (!bottom) continue;  // no header on screen: the wall stays on the screen edge
        eng::Vector3 b = bottom->position();
        // The header's position is passed on as a screen point, so it has to be in pixels. Only y
        // is replaced, which keeps the piece centred across the screen as placed above.
        SceneObjectExtension::SetPosY(piece, OnPlane(*cam, {b.x, b.y, 0}).y);
    }
}
