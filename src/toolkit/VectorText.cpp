/*
 * Joins the components of a vector or rotation into one parenthesised text, x first and a
 * rotation's w last; both overloads format their numbers through one local helper, so they round
 * alike.
 */
#include "toolkit/VectorText.h"

#include "engine/core/NumberText.h"

namespace {
std::string Component(float v, int decimals) {
    return eng::NumberText::Fixed(static_cast<double>(v), decimals);
}
}  // namespace

std::string VectorText::Fixed(eng::Vector3 v, int decimals) {
    return "(" + Component(v.x, decimals) + ", " + Component(v.y, decimals) + ", " +
           Component(v.z, decimals) + ")";
}

std::string VectorText::Fixed(eng::Quaternion q, int decimals) {
    return "(" + Component(q.x, decimals) + ", " + Component(q.y, decimals) + ", " +
           Component(q.z, decimals) + ", " + Component(q.w, decimals) + ")";
}
