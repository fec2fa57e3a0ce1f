/*
 * Keeps the process-wide list of enabled hit testers, which they join in OnEnable and leave in
 * OnDisable, and hands out the active ones.
 */
#include "engine/ui/HitTester.h"

#include <algorithm>

#include "engine/core/Ref.h"

namespace eng {

namespace {
// Handles, so a tester whose scene went away without a disable call is simply skipped.
std::vector<Ref<HitTester>>& Registered() {
    static std::vector<Ref<HitTester>> list;
    return list;
}
uint64_t g_serial = 0;
}  // namespace

void HitTester::OnEnable() {
    auto& list = Registered();
    // Dropping its own entry first prevents duplicates; dead handles go too.
    std::erase_if(list, [this](const Ref<HitTester>& r) { return r == nullptr || r.get() == this; });
    // A fresh serial per enable moves a re-enabled tester behind its equals.
    _enableSerial = ++g_serial;
    list.emplace_back(this);
}

void HitTester::OnDisable() {
    std::erase_if(Registered(), [this](const Ref<HitTester>& r) { return r == nullptr || r.get() == this; });
}

std::vector<HitTester*> HitTester::Active() {
    std::vector<HitTester*> out;
    Active(out);
    return out;
}

void HitTester::Active(std::vector<HitTester*>& out) {
    out.clear();
    for (auto& r : Registered())
        if (HitTester* h = r.get(); h && h->isActiveAndEnabled()) out.push_back(h);
}

}  // namespace eng
