/*
 * Registers SpriteSkin's two fields, rootBone and bones, under those same names.
 */
#include "engine/render/SpriteSkin.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"

ENG_COMPONENT(eng::SpriteSkin, "SpriteSkin") {
    r.Field("rootBone", &eng::SpriteSkin::rootBone).Field("bones", &eng::SpriteSkin::bones);
}
