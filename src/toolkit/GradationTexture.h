// GradationTexture: authoring data for a gradient texture made by a content tool: the gradient's
// colour keys, a list of colour bands, the target texture (a resource path until textures exist as
// a type) and the width in pixels. Nothing happens at run time.
#pragma once
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"

struct GradientKey {
    float time = 0.0f;
    eng::Color color;
    bool operator==(const GradientKey&) const = default;
};

struct ColorItem {
    float ratio = 0.0f;
    eng::Color color;
    float flat = 0.0f;
    bool operator==(const ColorItem&) const = default;
};

class GradationTexture : public eng::Component {
public:
    std::vector<GradientKey> gradient;
    std::vector<ColorItem> colors;
    eng::ResourcePath target;
    int width = 512;
};
