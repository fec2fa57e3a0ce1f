#include "toolkit/SplineUtility.h"

#include "engine/math/Mathf.h"

float SplineUtility::FindNearestToLineSegment(float& sqDistance, eng::Vector3 lineBegin,
                                              eng::Vector3 lineVector, eng::Vector3 point) {
    eng::Vector3 d = lineBegin - point;
    float a = eng::Vector3::Dot(lineVector, d);
    float l = eng::Vector3::Dot(lineVector, lineVector);
    // -a / 0 would be NaN and poison every comparison made with the distance.
    float s = l > 0.0f ? eng::Mathf::Clamp(-a / l, 0.0f, 1.0f) : 0.0f;
    sqDistance = d.SqrMagnitude() + s * (2.0f * a + l * s);
    return s;
}
