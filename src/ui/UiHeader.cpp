/*
 * Sizes the header bar for the device, then either hides it or fills in the title and shows it.
 */
#include "ui/UiHeader.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/platform/Platform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frame/Data.h"

ENG_COMPONENT(UiHeader, "UiHeader") {
    r.Field("root", &UiHeader::root).Field("text", &UiHeader::text).Field("bottom", &UiHeader::bottom);
}

void UiHeader::SetText(const std::string& message) {
    if (eng::RectTransform* rt = root.get()) {
        float height = 180.0f;
        if (Data::game && Data::game->platformIOS) {
            eng::Platform* p = engine().GetSystem<eng::Platform>();
            // A missing Platform counts as a phone: on iOS with none, or with a model string
            // lacking "iPad", the bar is 260 high. All other cases keep 180.
            if (!p || p->info().DeviceModel().find("iPad") == std::string::npos) height = 260.0f;
        }
        rt->SetSize({rt->size().x, height});
        if (Data::user.header == "None") {
            rt->sceneObject()->SetActive(false);
            return;
        }
        if (text) text->SetText(message);
        rt->sceneObject()->SetActive(true);
    }
}
