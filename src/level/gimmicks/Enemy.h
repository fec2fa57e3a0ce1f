// Marks an enemy in a template; no behaviour.
#pragma once
#include "engine/core/Component.h"

class Enemy final : public eng::Component {
public:
    void StartLevel() {}
};
