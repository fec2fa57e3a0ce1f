/*
 * Maps the type of an event or parameter to the name sent and shortens texts. A type value outside
 * the enum falls through the switch to an empty string, by which SendEvent recognises an event to
 * drop.
 */
#include "service/FirebaseEvent.h"

#include "sdk/AnalyticsText.h"

namespace Zelto {

std::string Param::Name() const {
    switch (type) {
        case Type::LevelName: return "level_name";
        case Type::Index: return "index";
        case Type::Custom: return customName;
    }
    return {};
}

std::string Param::Cut(std::string_view text) {
    return sdk::AnalyticsText::CutUtf16(text, kMaxTextLength);
}

std::string Event::Name() const {
    switch (type) {
        case EventType::AppOpen: return "app_open";
        case EventType::LevelStart: return "level_start";
        case EventType::LevelEnd: return "level_end";
        case EventType::Custom: return customName;
    }
    return {};
}

}  // namespace Zelto
