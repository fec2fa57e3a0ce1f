// eng::RaycastResult: one hit found by a hit tester for a pointer: the object hit, the hit tester
// that reported it and where and how deep it lies, so the event system can order hits front to back.
#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace eng {

class HitTester;

struct RaycastResult {
    Ref<SceneObject> object;
    HitTester* module = nullptr;  // the reporting hit tester (valid during event delivery)
    float distance = 0.0f;
    int index = 0;  // place in the list of hits when it was added
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition{};
    Vector3 worldNormal{};
    Vector2 screenPosition{};

    bool IsValid() const { return object != nullptr && module != nullptr; }
};

}  // namespace eng
