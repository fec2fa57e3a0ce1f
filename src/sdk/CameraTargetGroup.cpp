/*
 * Keeps a list of weighted transforms and reduces it to one sphere, in two passes: the first finds
 * the centre, the second the radius around it.
 */
#include "sdk/CameraTargetGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ComponentRegistry.h"

namespace sdk {

void CameraTargetGroup::AddMember(eng::Transform* t, float weight, float radius) {
    // Null and already listed transforms are ignored; a repeated add keeps the old weight and
    // radius.
    if (!t || FindMember(t) >= 0) return;
    m_Targets.push_back({eng::Ref<eng::Transform>(t), weight, radius});
}

void CameraTargetGroup::RemoveMember(eng::Transform* t) {
    int i = FindMember(t);
    if (i >= 0) m_Targets.erase(m_Targets.begin() + i);
}

int CameraTargetGroup::FindMember(const eng::Transform* t) const {
    for (size_t i = 0; i < m_Targets.size(); ++i)
        if (m_Targets[i].target.get() == t) return static_cast<int>(i);
    return -1;
}

bool CameraTargetGroup::IsEmpty() const {
    for (const Target& m : m_Targets)
        if (m.target && m.weight > 0.0f) return false;
    return true;
}

bool CameraTargetGroup::BoundingSphere(eng::Vector3& center, float& radius) const {
    eng::Vector3 sum;
    float total = 0.0f;
    for (const Target& m : m_Targets)
        if (m.target && m.weight > 0.0f && std::isfinite(m.weight)) {
            sum += m.target->position() * m.weight;
            total += m.weight;
        }
    // Returns before the division, leaving both outputs untouched.
    if (total <= 0.0f) return false;
    // Weights 1 and 3 at x = 0 and 4 give x = 3. With radii 1 and 0.5 the sphere's radius is max(3
    // + 1, 1 + 0.5) = 4.
    center = sum / total;
    radius = 0.0f;
    for (const Target& m : m_Targets)
        if (m.target && m.weight > 0.0f)
            radius = std::max(radius, (m.target->position() - center).Magnitude() + std::max(0.0f, m.radius));
    return true;
}

}  // namespace sdk

ENG_COMPONENT(sdk::CameraTargetGroup, "CameraTargetGroup") {}
