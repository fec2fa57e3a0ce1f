/*
 * Shows and hides the level-complete picture by toggling only the image's enabled flag; with no
 * image set, both calls do nothing.
 */
#include "service/LevelComplete.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/ui/UiImage.h"

ENG_COMPONENT(Zelto::HyperCasual::LevelComplete, "LevelComplete") {
    r.Field("image", &Zelto::HyperCasual::LevelComplete::image);
}

namespace Zelto::HyperCasual {

void LevelComplete::Show() {
    if (image) image->SetEnabled(true);
}

void LevelComplete::Hide() {
    if (image) image->SetEnabled(false);
}

}  // namespace Zelto::HyperCasual
