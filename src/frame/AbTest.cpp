/*
 * Keeps a list of test entries together with callbacks that are run in registration order by
 * OnAssign() or OnStart(). Each callback receives its own entry and can ask the hub for the
 * player's value through the Get functions.
 */
#include "frame/AbTest.h"

#include "engine/core/Log.h"
#include "frame/Data.h"
#include "frame/UserData.h"
#include "service/SoundManager.h"
#include "service/hub/SystemService.h"

AbTest::AbTest(UserData& user) {
    UserData* u = &user;
    // The current levelList is passed as the default, so it stays as it is when there is no hub.
    // The callback keeps a pointer to the user, which must outlive this object.
    TestOnAssign("levelList", user.levelLists, [u](const Entry& entry) { u->levelList = GetStr(entry, u->levelList); });
}

void AbTest::TestOnAssign(std::string prefix, std::vector<std::string> value, std::function<void(const Entry&)> cb) {
    items.push_back(Entry{static_cast<int>(items.size()), std::move(prefix), std::move(value)});
    size_t at = items.size() - 1;
    // Stores an index because a later push_back may reallocate items and invalidate a reference.
    // The captured `this` means the object must stay at its address once tests are registered.
    onAssign.push_back([this, at, cb = std::move(cb)] { cb(items[at]); });
}

void AbTest::TestOnStart(std::string prefix, std::vector<std::string> value, std::function<void(const Entry&)> cb) {
    items.push_back(Entry{static_cast<int>(items.size()), std::move(prefix), std::move(value)});
    size_t at = items.size() - 1;
    onStart.push_back([this, at, cb = std::move(cb)] { cb(items[at]); });
}

void AbTest::OnAssign() {
    eng::Log::Info("[AbTest.OnAssign]");
    for (auto& f : onAssign) f();
}

void AbTest::OnStart() {
    eng::Log::Info("[AbTest.OnStart]");
    for (auto& f : onStart) f();
}

namespace {
// Looked up on each call, since Data::game is null before Data::Initialize() and after
// Data::Reset().
Zelto::HyperCasual::SystemService* Hub() { return Data::game ? Data::game->system.get() : nullptr; }
}  // namespace

std::string AbTest::GetStr(const Entry& e, const std::string& d) {
    auto* hub = Hub();
    return hub ? hub->GetTestGroupStringValue(&e, d) : d;
}
bool AbTest::GetBool(const Entry& e, bool d) {
    auto* hub = Hub();
    return hub ? hub->GetTestGroupBoolValue(&e, d) : d;
}
int AbTest::GetInt(const Entry& e, int d) {
    auto* hub = Hub();
    return hub ? hub->GetTestGroupIntValue(&e, d) : d;
}
float AbTest::GetFloat(const Entry& e, float d) {
    auto* hub = Hub();
    return hub ? hub->GetTestGroupFloatValue(&e, d) : d;
}
