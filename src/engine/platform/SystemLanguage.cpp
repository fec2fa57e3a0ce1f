/*
 * Turns POSIX locale text into one of the languages the game knows. The three public steps feed
 * one another: MessageLocale picks the deciding variable, LanguageTagFromLocale makes a tag of its
 * value, and LanguageFromTag matches that tag to an enum value. No state is kept between calls.
 * Text that names no known language ends as Unknown, while an absent locale counts as American
 * English.
 */
#include "engine/platform/SystemLanguage.h"

#include <cctype>

namespace eng {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

// The switch has no default, so a compiler can warn about an enumerator added without a name; the
// return below it catches values outside the enum.
const char* SystemLanguageName(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Unknown: return "Unknown";
        case SystemLanguage::English: return "English";
        case SystemLanguage::Japanese: return "Japanese";
        case SystemLanguage::Korean: return "Korean";
        case SystemLanguage::Chinese: return "Chinese";
        case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
        case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
        case SystemLanguage::German: return "German";
        case SystemLanguage::French: return "French";
        case SystemLanguage::Spanish: return "Spanish";
        case SystemLanguage::Italian: return "Italian";
        case SystemLanguage::Portuguese: return "Portuguese";
        case SystemLanguage::Russian: return "Russian";
    }
    return "Unknown";
}

std::string LanguageTagFromLocale(std::string_view locale) {
    // Drop the code set and the modifier: "ja_JP.UTF-8@euro" -> "ja_JP".
    locale = locale.substr(0, locale.find_first_of(".@"));
    // Runs after the code set is cut off, so "C.UTF-8" also arrives here as "C" and gives "en-US".
    if (locale.empty() || locale == "C" || locale == "POSIX") return "en-US";
    std::string tag;
    size_t start = 0;
    // Goes one step past the end so the last part is handled by the same code: "zh_Hant_TW" yields
    // parts at i = 2, 7 and 10.
    for (size_t i = 0; i <= locale.size(); ++i) {
        if (i < locale.size() && locale[i] != '_' && locale[i] != '-') continue;
        std::string_view part = locale.substr(start, i - start);
        start = i + 1;
        // Doubled or trailing separators give empty parts, which must not add a stray '-' to the
        // tag.
        if (part.empty()) continue;
        std::string p(part);
        if (tag.empty()) {
            p = Lower(p);  // language: "en"
        } else if (p.size() == 4) {
            p = Lower(p);  // script: "Hant"
            p[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(p[0])));
        } else {
            for (auto& c : p) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));  // region
        }
        if (!tag.empty()) tag += '-';
        tag += p;
    }
    // Only a locale made of separators alone, such as "_", gets here with an empty tag.
    return tag.empty() ? "en-US" : tag;
}

SystemLanguage LanguageFromTag(std::string_view tag) {
    std::string t = Lower(tag);
    std::string lang = t.substr(0, t.find('-'));
    if (lang == "zh") {
        // The rest keeps its leading '-' ("zh-hant-tw" leaves "-hant-tw"), so the search below can
        // find a part by the separator before it.
        std::string rest = t.size() > 2 ? t.substr(2) : std::string();
        auto has = [&](std::string_view part) {
            std::string p(1, '-');
            p.append(part);  // (not "-" + part: GCC 12 -O3 warns falsely about that concatenation)
            size_t at = rest.find(p);
            // The match must end at a '-' or at the end of the tag, otherwise "mo" would be found
            // in "-mong".
            return at != std::string::npos && (at + p.size() == rest.size() || rest[at + p.size()] == '-');
        };
        if (has("hant") || has("tw") || has("hk") || has("mo")) return SystemLanguage::ChineseTraditional;
        if (has("hans") || has("cn") || has("sg")) return SystemLanguage::ChineseSimplified;
        return SystemLanguage::Chinese;
    }
    struct Entry {
        const char* code;
        SystemLanguage language;
    };
    static constexpr Entry kTable[] = {
        {"en", SystemLanguage::English}, {"ja", SystemLanguage::Japanese}, {"ko", SystemLanguage::Korean},
        {"de", SystemLanguage::German},  {"fr", SystemLanguage::French},   {"es", SystemLanguage::Spanish},
        {"it", SystemLanguage::Italian}, {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
    };
    for (const auto& e : kTable)
        if (lang == e.code) return e.language;
    return SystemLanguage::Unknown;
}

std::string_view MessageLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    // An empty variable counts as unset and the next one decides. The result points into the
    // caller's string, which must outlive it.
    for (const char* v : {lcAll, lcMessages, lang})
        if (v && *v) return v;
    return {};
}

}  // namespace eng
