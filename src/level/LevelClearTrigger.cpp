/*
 * Two kinds of zone that end a level by raising its clear flag, which the level's loop then acts
 * on. The counting zone adds each new item to the level's own list, so several such zones share
 * one total and an item that leaves stays counted. The timed zone runs a wait of `duration`
 * seconds, which is dropped when something leaves and no counted item remains inside. Both look up
 * the running level again after their wait.
 */
#include "level/LevelClearTrigger.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "frame/Data.h"
#include "frame/GameSound.h"
#include "frame/ResourcesUtil.h"
#include "level/Level.h"
#include "level/LevelMarkers.h"

namespace {
// The running level, if this zone belongs to it. A zone of the previous level can still finish its
// wait in the frame the next level is built; it must not clear the new one.
Level* OwnLevel(const eng::Component& zone) {
    Level* level = Data::level.get();
    return level && zone.transform()->IsChildOf(level->transform()) ? level : nullptr;
}
}  // namespace

ENG_COMPONENT(LevelClearTriggerCount, "LevelClearTriggerCount") {
    r.Field("clearItemCount", &LevelClearTriggerCount::clearItemCount).Field("soundName", &LevelClearTriggerCount::soundName);
}
ENG_COMPONENT(LevelClearTriggerTime, "LevelClearTriggerTime") {
    r.Field("duration", &LevelClearTriggerTime::duration)
        .Field("enterCount", &LevelClearTriggerTime::enterCount)
        .Field("soundName", &LevelClearTriggerTime::soundName);
}

void LevelClearTriggerCount::OnTriggerEnter2D(eng::Collider2D& other) {
    Level* level = Data::level.get();
    eng::SceneObject* obj = other.sceneObject();
    // An object already due for destruction is not counted.
    if (!level || !obj || obj->IsDestroyRequested()) return;
    LevelClearItem* item = obj->GetComponent<LevelClearItem>();
    // An item that comes back, or touches a second zone, is ignored here.
    if (!item || level->HasClearItem(item)) return;
    if (Data::game->platformEditor) eng::Log::Info(obj->name());
    level->clearItems.emplace_back(item);
    StartCoroutine(CoEffect(other.transform()->position()));
    // With `clearItemCount` 3, the first two items only show the effect and the third also starts
    // the delayed clear.
    if (static_cast<int>(level->clearItems.size()) >= clearItemCount) StartCoroutine(CoClear());
}

eng::Routine LevelClearTriggerCount::CoEffect(eng::Vector3 pos) {
    if (Data::user.clearParticle == 0) co_return;
    Level* level = Data::level.get();
    eng::SceneObject* effect = ResourcesUtil::Instantiate<eng::SceneObject>(engine(), "Effects/SparkleAreaWhite",
                                                                            level ? level->sceneObject() : nullptr);
    if (!effect) co_return;
    // The effect may be destroyed during the one-second wait, so it is tested before it is
    // switched off.
    eng::Ref<eng::SceneObject> keep(effect);
    effect->transform()->SetPosition(pos);
    co_yield ManualCoroutine::CoWait(1.0f);
    if (keep) keep->SetActive(false);
}

eng::Routine LevelClearTriggerCount::CoClear() {
    if (!soundName.empty()) GameSound::PlaySe(soundName, 0.0f);
    co_yield eng::WaitForSeconds{1.0f};
    // The level may have been replaced during the wait, so it is looked up now and not carried
    // over from the trigger.
    if (Level* level = OwnLevel(*this)) level->clearLevel = true;
}

void LevelClearTriggerTime::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.sceneObject() && other.sceneObject()->GetComponent<LevelClearItem>()) enterCount += 1;
    // A further entry during the wait does not restart it.
    if (!coroutine) coroutine = std::make_unique<ManualCoroutine>(CoUpdate(), true);
}

void LevelClearTriggerTime::OnTriggerExit2D(eng::Collider2D& other) {
    if (other.sceneObject() && other.sceneObject()->GetComponent<LevelClearItem>()) enterCount -= 1;
    // Dropping the routine loses the time already waited: with a `duration` of 3, leaving after 2
    // seconds means the next entry waits the full 3 again. If two items are inside and one leaves,
    // the count is 1 and the wait goes on.
    if (enterCount <= 0) coroutine.reset();
}

void LevelClearTriggerTime::Update() {
    // The wait advances only through this call, one step per Update.
    if (coroutine) coroutine->MoveNext();
}

eng::Routine LevelClearTriggerTime::CoUpdate() {
    co_yield ManualCoroutine::CoWait(duration);
    if (!soundName.empty()) GameSound::PlaySe(soundName, 0.0f);
    if (Level* level = OwnLevel(*this)) level->clearLevel = true;
}
