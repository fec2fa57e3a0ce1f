/*
 * Forwards vibration requests to the single installed service, which starts out null. Without one,
 * timed, pattern and cancel calls do nothing, while the call without arguments rumbles a
 * controller instead.
 */
#include "service/Vibration.h"

#include "sdk/Haptics.h"

namespace {
// Being a function-local static, the slot is constructed on first use, whichever method comes
// first.
std::unique_ptr<Vibration::Service>& Handle() {
    static std::unique_ptr<Vibration::Service> service;
    return service;
}
}  // namespace

// Destroys the service installed before.
void Vibration::InstallService(std::unique_ptr<Service> service) { Handle() = std::move(service); }

void Vibration::Vibrate(int64_t milliseconds) {
    if (auto& s = Handle()) s->Vibrate(milliseconds);
}

void Vibration::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
    if (auto& s = Handle()) s->Vibrate(pattern, repeat);
}

void Vibration::Vibrate() {
    if (auto& s = Handle()) s->Vibrate(static_cast<int64_t>(kDefaultMilliseconds));
    else Haptics::Rumble(1.0f, 1.0f, kDefaultMilliseconds);
}

bool Vibration::HasVibrator() {
    auto& s = Handle();
    return s && s->HasVibrator();
}

void Vibration::Cancel() {
    if (auto& s = Handle()) s->Cancel();
}

bool Vibration::IsOnMobile() {
#if defined(__ANDROID__) || (defined(__APPLE__) && defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
    return true;
#else
    return false;
#endif
}
