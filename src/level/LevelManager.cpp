/*
 * Turns the list name and level number in the save data into a running level. Initialize fills
 * levels and levelPaths, which share their indices, from a single requested template, the saved
 * list or the default list. StartLevel then replaces whatever Data::level refers to, either by
 * adopting a level that already sits under this object or by cloning a template. It builds nothing
 * from an empty list, so Initialize has to succeed first for cloning to work.
 */
#include "level/LevelManager.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Expect.h"
#include "engine/core/Log.h"
#include "engine/core/Result.h"
#include "frame/ComponentExtension.h"
#include "frame/Data.h"
#include "frame/ResourcesUtil.h"
#include "level/Level.h"
#include "level/LevelIdea.h"
#include "level/LevelList.h"
#include "level/LevelRunOptions.h"

ENG_COMPONENT(LevelManager, "LevelManager") { r.Field("debugLoad", &LevelManager::debugLoad); }

namespace {
eng::Ref<LevelList> LoadList(eng::Engine& engine, const std::string& name) {
    return ResourcesUtil::Load<LevelList>(engine, "LevelList/" + name);
}
const LevelRunOptions* RunOptionsOf(const eng::Component& c) {
    return c.hasEngine() ? c.engine().GetSystem<LevelRunOptions>() : nullptr;
}
void LevelIdeaOff(eng::SceneObject& level) {
    int n = LevelIdea::DeactivateAll(level);
    eng::Log::Info("[LevelManager.StartLevel] without its idea: " + std::to_string(n) + " object(s) of " + level.name() +
                   " deactivated");
}
}  // namespace

bool LevelManager::Initialize() {
    // Off the editor, children of this object are destroyed, so a level left there cannot run
    // beside the cloned one. In the editor they stay only if debugLoad is on and a Level is really
    // among them, which StartLevel later relies on.
    if (!Data::game->platformEditor) {
        debugLoad = false;
        ComponentExtension::DestroyAllChildren(this);
    } else {
        if (debugLoad) debugLoad = sceneObject()->GetComponentInChildren<Level>() != nullptr;
        if (!debugLoad) ComponentExtension::DestroyAllChildren(this);
    }
    // Checked before the save data is used: a requested template replaces the list entirely, and
    // its failure is returned without falling back to a list.
    if (const LevelRunOptions* run = RunOptionsOf(*this); run && !run->onlyLevel.empty()) return PlayOnly(run->onlyLevel);
    eng::Status saved = FillLevels(LoadList(engine(), Data::user.levelList));
    // A saved list that is gone, holds no playable level or names a broken template falls back to the
    // default list (the first of levelLists) and the record is rewritten; only the default list is
    // required. A broken entry is never skipped: every later level would play another template.
    if (!saved.ok() && Data::user.levelList != Data::user.levelLists.front()) {
        // Logged before levelList is overwritten, because the message names the list that failed.
        eng::Log::Warning("[LevelManager.Initialize] the level list \"LevelList/" + Data::user.levelList + "\" " +
                          saved.error + "; playing the default list");
        // Saved before the retry, so the next start goes straight to the default list.
        Data::user.levelList = Data::user.levelLists.front();
        Data::user.Save();
        saved = FillLevels(LoadList(engine(), Data::user.levelList));
    }
    // Without a playable default list the loop would have nothing to build: say so and stop.
    if (!saved.ok()) {
        eng::Log::Error("[LevelManager.Initialize] the level list \"LevelList/" + Data::user.levelList + "\" " +
                        saved.error + "; the game cannot start");
        levels.clear();
        levelPaths.clear();
        return false;
    }
    return true;
}

// Expects a list of n entries to give n - 1 levels; a list with only entry 0 fails just like a
// missing one.
eng::Status LevelManager::FillLevels(const eng::Ref<LevelList>& list) {
    static const char* kShort = "is missing or has fewer than two entries";
    levels.clear();
    levelPaths.clear();
    if (!list) return eng::Status::Fail(kShort);
    eng::Resources* res = engine().GetSystem<eng::Resources>();
    ENG_EXPECT(res, "[LevelManager.FillLevels]", eng::Status::Fail("has no resources to load from"));
    for (size_t i = 1; i < list->levels.size(); ++i) {
        const std::string& path = list->levels[i].path;
        auto prefab = res->Load<eng::Prefab>(path);
        // Level must sit on the template's root, since StartLevel looks for it only on the clone's
        // root.
        if (!prefab || !prefab->root().GetComponent<Level>()) {
            eng::Log::Error("[LevelManager.Initialize] level " + std::to_string(i) + " of LevelList/" +
                            Data::user.levelList + " (" + path + ") is missing or has no Level component");
            // The entries read before the broken one are still in levels here. Initialize
            // therefore clears both vectors when the default list fails too.
            return eng::Status::Fail("has a broken entry " + std::to_string(i) + " (" + path + ")");
        }
        levels.push_back(prefab);
        levelPaths.push_back(path);
    }
    if (levels.empty()) return eng::Status::Fail(kShort);
    return eng::Status::Ok();
}

// Level numbers start at 1 and wrap round. With 5 templates, level 1 gives 0, level 5 gives 4 and
// level 6 gives 0 again. Level 0 gives -1 % 5 = -1, which the correction turns into 4. The levels
// must not be empty, or the modulo divides by zero; StartLevel checks this first.
size_t LevelManager::IndexOf(int levelNumber) const {
    long n = static_cast<long>(levels.size());
    long i = (static_cast<long>(levelNumber) - 1) % n;
    if (i < 0) i += n;
    return static_cast<size_t>(i);
}

void LevelManager::StartLevel() {
    if (Data::level) engine().scene().Destroy(Data::level->sceneObject());
    // Applies to one start only: the flag is cleared, so the next start destroys the adopted level
    // and clones from the list.
    if (debugLoad) {
        eng::Log::Info("[LevelManager.StartLevel]");
        debugLoad = false;
        Data::level = sceneObject()->GetComponentInChildren<Level>();
        return;
    }
    if (levels.empty()) return;
    size_t index = IndexOf(Data::user.level);
    eng::SceneObject* clone = levels[index]->Instantiate(*sceneObject());
    if (!clone) return;
    // The ideas are switched off before the clone is activated below and before Data::level points
    // to it.
    if (const LevelRunOptions* run = RunOptionsOf(*this); run && run->withoutIdea) LevelIdeaOff(*clone);
    clone->SetActive(true);
    Data::level = clone->GetComponent<Level>();
    if (Data::game->platformEditor)
        sceneObject()->SetName("Level: " + std::to_string(Data::user.level) + "_" + std::to_string(index + 1) + ": " +
                               clone->name());
}

// Leaves a list of one, so IndexOf returns 0 for every level number and the same template is built
// each time.
bool LevelManager::PlayOnly(const std::string& path) {
    auto prefab = engine().GetSystem<eng::Resources>()->Load<eng::Prefab>(path);
    if (!prefab || !prefab->root().GetComponent<Level>()) {
        eng::Log::Error("[LevelManager.Initialize] the level \"" + path + "\" is missing or has no Level component");
        return false;
    }
    levels = {prefab};
    levelPaths = {path};
    return true;
}
