// A body that throws sparks ("Effects/SparkExplosion2D") where the "KnifeSword" hits it.
#pragma once
#include "engine/core/Component.h"

class LevelItemWatermelonHuman final : public eng::Component {
public:
    static constexpr const char* kEffect = "Effects/SparkExplosion2D";
    void OnCollisionEnter2D(const eng::Collision2D& collision) override;
};
