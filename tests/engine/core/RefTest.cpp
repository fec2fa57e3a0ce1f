// Ref<T> handles: they observe without owning and turn null at the end of the frame in which their
// target is destroyed, also when the target goes with a destroyed ancestor.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace {

class Marker : public eng::Component {};
class Other : public eng::Component {};

TEST(RefTest, GoesNullOnlyAtTheEndOfTheFrameOfDestroy) {
    eng::Engine engine;
    eng::SceneObject* root = engine.scene().CreateObject("Root");
    eng::SceneObject* leaf = engine.scene().CreateObject("Leaf", root);
    eng::Ref<eng::SceneObject> rootRef(root), leafRef(leaf);
    eng::Ref<Marker> marker(leaf->AddComponent<Marker>());
    eng::Ref<eng::Transform> leafTransform(leaf->transform());
    eng::Ref<eng::Component> asBase = marker;  // a copy through the base type observes the same target
    eng::Ref<eng::Object> asObject(root);

    engine.scene().Destroy(root);
    EXPECT_EQ(rootRef.get(), root);
    EXPECT_TRUE(marker);
    EXPECT_TRUE(rootRef->IsDestroyRequested());
    engine.Frame();
    for (bool isNull : {rootRef == nullptr, leafRef == nullptr, marker == nullptr, leafTransform == nullptr,
                        asBase == nullptr, asObject == nullptr})
        EXPECT_TRUE(isNull);
    EXPECT_FALSE(marker);
    EXPECT_EQ(marker.operator->(), nullptr);
}

TEST(RefTest, OutlivesTheEngineAndCopiesStayConsistent) {
    eng::Ref<Marker> kept;
    {
        eng::Engine engine;
        Marker* m = engine.scene().CreateObject("X")->AddComponent<Marker>();
        kept = m;
        eng::Ref<Marker> copy = kept;
        eng::Ref<Marker> moved = std::move(copy);
        EXPECT_EQ(moved, kept);
        EXPECT_EQ(kept, m);
        EXPECT_EQ(copy, nullptr);
    }
    EXPECT_EQ(kept, nullptr);  // the scene went with its engine
    kept.Reset();
    EXPECT_EQ(kept, nullptr);
}

TEST(RefTest, RefCastChecksTheDynamicType) {
    eng::Engine engine;
    eng::SceneObject* obj = engine.scene().CreateObject("X");
    eng::Ref<eng::Component> base(obj->AddComponent<Marker>());
    EXPECT_NE(eng::RefCast<Marker>(base), nullptr);
    EXPECT_EQ(eng::RefCast<Other>(base), nullptr);
}

}  // namespace
