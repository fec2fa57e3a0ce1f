// eng::SystemLanguage: the device language as the game asks about it (is it Japanese, is it
// Chinese and which script), parsed from a POSIX locale such as "ja_JP.UTF-8" into a language tag
// in "en-US" style. A locale of "C", "POSIX" or nothing counts as "en-US".
#pragma once
#include <string>
#include <string_view>

namespace eng {

enum class SystemLanguage {
    Unknown,
    English,
    Japanese,
    Korean,
    Chinese,             // "zh" with no region or script
    ChineseSimplified,   // zh-CN, zh-SG, zh-Hans
    ChineseTraditional,  // zh-TW, zh-HK, zh-MO, zh-Hant
    German,
    French,
    Spanish,
    Italian,
    Portuguese,
    Russian,
};

const char* SystemLanguageName(SystemLanguage language);

// "ja_JP.UTF-8@x" -> "ja-JP"; "zh_Hant_TW" -> "zh-Hant-TW"; "C", "POSIX" or "" -> "en-US".
std::string LanguageTagFromLocale(std::string_view locale);
SystemLanguage LanguageFromTag(std::string_view tag);

// The locale that decides the language of messages, in POSIX order: LC_ALL, LC_MESSAGES, LANG.
// Takes the values (any may be null) so tests need not touch the environment.
std::string_view MessageLocale(const char* lcAll, const char* lcMessages, const char* lang);

}  // namespace eng
