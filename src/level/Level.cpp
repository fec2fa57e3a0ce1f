/*
 * Drives one level from a single routine: it prepares the scene, then handles input frame by frame
 * until an end flag is set. A press picks the grabbable body nearest to the touch and ties it to
 * the spring joint of the player's hand; while the pointer is held the hand follows it and the
 * spring pulls the body along; a release unties the body. The joint's `connectedBody` doubles as
 * the record of whether something is being dragged. Flags raised during a step take effect at the
 * top of the next pass.
 */
#include "level/Level.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "frame/Data.h"
#include "frame/GameSound.h"
#include "frame/ResourcesUtil.h"
#include "level/LevelCamera.h"
#include "level/LevelDebugKeys.h"
#include "level/LevelGimmickHooks.h"
#include "level/LevelHud.h"
#include "level/LevelMarkers.h"
#include "level/LevelUtil.h"
#include "level/Player.h"
#include "level/LevelScreens.h"
#include "engine/math/RaycastUtil.h"
#include "sdk/Haptics.h"

namespace {
// A level's physics settings come from its file: a value the physics cannot run with (a step of
// 1e308 s, a negative spring) is named and replaced by the default instead of breaking the level.
float InRangeOr(float v, float lo, float hi, float fallback, const char* field) {
    // Both bounds are allowed. NaN fails the comparisons and so ends in the fallback too. A
    // `fixedDeltaTime` of 0.5 is above the limit of 0.1 and becomes 0.01.
    if (v >= lo && v <= hi) return v;
    eng::Log::Error(std::string("[Level.CoStartLevel] ") + field + " " + eng::NumberText::Shortest(v) + " is outside [" +
                    eng::NumberText::Shortest(lo) + ", " + eng::NumberText::Shortest(hi) + "]; using " +
                    eng::NumberText::Shortest(fallback));
    return fallback;
}
}  // namespace

ENG_COMPONENT(Level, "Level") {
    r.Field("headerText", &Level::headerText)
        .Field("soundName", &Level::soundName)
        .Field("fixedDeltaTime", &Level::fixedDeltaTime)
        .Field("playerJointFrequency", &Level::playerJointFrequency)
        .Field("playerJointDistance", &Level::playerJointDistance)
        .Field("skybox", &Level::skybox);
}

namespace {
// Searches direct children only and stops at the first one with the name. If that child lacks the
// component the result is null, even when a later child of the same name has it.
template <class T>
T* ChildComponent(eng::SceneObject* obj, const char* name) {
    for (size_t i = 0; i < obj->childCount(); ++i) {
        eng::SceneObject* c = obj->GetChild(i);
        if (c->name() == name) return c->GetComponent<T>();
    }
    return nullptr;
}
}  // namespace

// Runs in the first step of CoStartLevel, before any flag is tested. It needs `Data::game` to be
// filled already, while the rig, walls, HUD and cameras may each be missing and are then skipped.
void Level::Prepare() {
    // Sky: the level's own, or the player's default.
    std::string skyPath = skybox.empty() ? "Skybox/" + Data::user.skybox : skybox.path;
    auto sky = ResourcesUtil::Load<eng::Material>(engine(), skyPath);
    if (auto* rs = eng::RenderSystem::Of(engine())) rs->skybox = sky;

    eng::SceneObject* self = sceneObject();
    player = ChildComponent<Player>(self, "Player");
    wall = ChildComponent<LevelWall>(self, "Wall");
    LevelScreens* screens = Data::game->ui.get();
    eng::SceneObject* hudParent = screens ? screens->HudRoot() : nullptr;
    ui = ResourcesUtil::Instantiate<LevelHud>(engine(), "LevelUi/LevelUi", hudParent);
    camera = ChildComponent<LevelCamera>(self, "LevelCamera");
    waterCamera = ChildComponent<LevelWaterCamera>(self, "LevelWaterCamera");

    if (player && player->hand) player->hand->StartLevel();
    if (wall) wall->StartLevel();
    if (ui) ui->StartLevel();
    if (camera) {
        // The camera has to be handed over first, because FrameAboveBanner returns without doing
        // anything when it has none.
        camera->mainCamera = Data::game->mainCamera;
        camera->FrameAboveBanner();
    }
    if (waterCamera) waterCamera->StartLevel();

    balloonEnabled = Data::user.header == "Balloon" && self->GetComponentInChildren<LevelBalloon>(true) != nullptr;
    if (screens) screens->SetHeader(headerText);

    // The physics step belongs to the engine and not to the level, so each level sets it;
    // otherwise the value of the level before would stay in force.
    engine().time.fixedDeltaTime = InRangeOr(fixedDeltaTime, 0.001f, 0.1f, 0.01f, "fixedDeltaTime");
    if (player && player->hand && player->hand->joint) {
        player->hand->joint->frequency = InRangeOr(playerJointFrequency, 0.01f, 1000.0f, 2.0f, "playerJointFrequency");
        player->hand->joint->distance = InRangeOr(playerJointDistance, 0.0f, 100.0f, 0.0f, "playerJointDistance");
    }
    if (!soundName.empty()) GameSound::PlaySe(soundName, 0.0f);
    startLevel = true;
    loopLevel = true;
}

// Clear wins over fail, and fail over retry, when several flags are set at once. The flags stay
// set on return because MainManager reads them afterwards to count the result.
eng::Routine Level::CoStartLevel() {
    Prepare();
    while (true) {
        if (clearLevel) {
            loopLevel = false;
            co_yield LevelUtil::CoClearLevel();
            co_return;
        }
        if (failLevel) {
            loopLevel = false;
            co_yield LevelUtil::CoFailLevel();
            co_return;
        }
        if (retryLevel) {
            loopLevel = false;
            co_yield LevelUtil::CoRetry();
            co_return;
        }
        // An end flag raised in here is seen after the yield, so the rest of this step still runs
        // for the ending level.
        ManualUpdate();
        co_yield nullptr;
    }
}

// Press, hold and release are handled in this order so that a press and release reported in the
// same frame make the grab and then undo it, instead of leaving a body attached.
void Level::ManualUpdate() {
    const InputData& in = Data::input;
    if (in.justPointerDown) JustPointerDown();
    if (in.pointerDown) PointerDown();
    if (in.justPointerUp) JustPointerUp();
    if (ui && ui->RetryClicked()) retryLevel = true;
    // Another click replaces the routine held in `coSetting`, which destroys the earlier one.
    if (ui && ui->SettingClicked())
        coSetting = std::make_unique<ManualCoroutine>(CoSetting(), true);
    if (Data::game->debug) Data::game->debug->UpdateEvent();
    if (player && player->hand) player->hand->ManualUpdate();
    LevelUtil::UpdateCoroutine();
}

// Compares object identity, so two separate items of the same kind are counted separately.
bool Level::HasClearItem(const LevelClearItem* item) const {
    return std::any_of(clearItems.begin(), clearItems.end(), [&](const auto& r) { return r.get() == item; });
}

void Level::JustPointerDown() {
    if (!camera) return;
    eng::Ray r = camera->GetRay();
    auto& physics = eng::Physics2D::Of(engine());
    std::vector<eng::RaycastHit2D> hits = physics.RaycastAll({r.origin.x, r.origin.y}, {r.direction.x, r.direction.y},
                                                             std::numeric_limits<float>::max());
    // The touch is the point where the pointer's ray meets the play plane z = 0. Hits are ranked
    // by their distance to it.
    eng::Vector3 p = eng::RaycastUtil::Plane(r.origin, r.direction, {0, 0, 0}, {0, 0, 1});
    eng::Vector2 touch{p.x, p.y};
    // Nearest hits come first, and hits at equal distance keep the order of the cast. With hits at
    // 0.2 and 0.5, the one at 0.2 is tried first, and the other is taken if the first cannot be
    // grabbed.
    std::stable_sort(hits.begin(), hits.end(), [&](const eng::RaycastHit2D& a, const eng::RaycastHit2D& b) {
        return eng::Vector2::Distance(a.point, touch) < eng::Vector2::Distance(b.point, touch);
    });
    const GameData& game = *Data::game;
    eng::Rigidbody2D* target = nullptr;
    for (auto& h : hits) {
        eng::Rigidbody2D* body = h.rigidbody.get();
        // A collider without a rigid body cannot be tied to the joint, so it is passed over and
        // does not block a body behind it.
        if (!body) continue;
        eng::SceneObject* o = body->sceneObject();
        // Either one of the three layers or the LevelDraggable component is enough.
        if (o->layer == game.layerGrabbable || o->layer == game.layerGrabbable1 || o->layer == game.layerGrabbable2 ||
            o->GetComponent<LevelDraggable>()) {
            target = body;
            break;
        }
    }
    // A touch on nothing grabbable leaves the player and the joint as they are, with no sound or
    // vibration.
    if (!target) return;
    if (player) player->transform()->SetPosition(p);
    if (player && player->hand && player->hand->joint) {
        eng::SpringJoint2D* joint = player->hand->joint.get();
        eng::Vector3 b = target->transform()->position();
        joint->connectedAnchor = {p.x - b.x, p.y - b.y};
        joint->anchor = {0, 0};
        // From here on PointerDown treats the body as held.
        joint->connectedBody = target;
    }
    GameSound::PlaySe("DragStart", -20.0f);
    if (Data::user.vibration) Haptics::PlayPreset(Haptics::Preset::Selection);
}

// Moves the hand and never the body itself, so the drag stays a matter of the spring. Without a
// held body the hand stays where it is.
void Level::PointerDown() {
    if (!player || !player->hand || !player->hand->joint || !camera) return;
    if (!player->hand->joint->connectedBody) return;
    player->hand->transform()->SetPosition(camera->RaycastXY());
}

// Frees the body and also stops PointerDown from moving the hand. Calling it with nothing held
// does no harm.
void Level::JustPointerUp() {
    if (player && player->hand && player->hand->joint) player->hand->joint->connectedBody = nullptr;
}

// Ends at once when there is no UI to show the window.
eng::Routine Level::CoSetting() {
    if (LevelScreens* screens = Data::game->ui.get()) co_yield screens->CoSettingWindow();
}
