// ContentTexts: the game's content texts (level titles, the clear screen, the consent dialog, the
// credits) in the device language. One table, content/Settings/Texts.json, keyed by the English
// text as the content writes it, gives each text's Japanese ("ja") and Simplified Chinese ("zh"):
//
//   {"Level Clear!": {"ja": "レベルクリア！", "zh": "过关！"}, ...}
//
// The device language picks the column: Chinese and Simplified Chinese read "zh", Japanese "ja",
// every other language (Traditional Chinese included) keeps the English text. A text the table
// lacks stays English too. Texts the UI quotes exactly ("Level {0}", "Sound: On") are not in the
// table and so never change. An English device never loads the table.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/platform/SystemLanguage.h"

namespace eng {
class Engine;
class SceneObject;
}  // namespace eng

class ContentTexts {
public:
    enum class Language { English, Japanese, Chinese };

    static constexpr const char* kPath = "Settings/Texts";

    static Language LanguageOf(eng::SystemLanguage device);
    // "ja", "zh", or "en".
    static const char* Code(Language language);

    // The table's JSON form (above); an entry may lack either language.
    static eng::Result<ContentTexts> FromJson(std::string_view text);

    // `english` in `language`, or `english` itself when the table has no such text.
    const std::string& Translate(const std::string& english, Language language) const;
    bool Has(const std::string& english, Language language) const;
    // The English texts the table has entries for, in sorted order.
    std::vector<std::string> Sources() const;

    // `english` in the language of `engine`'s platform, from the table under its resources.
    static std::string Localize(eng::Engine& engine, const std::string& english);
    // Puts every text of `root` and its descendants (inactive ones too) into that language.
    static void LocalizeTexts(eng::Engine& engine, eng::SceneObject& root);

private:
    struct Entry {
        std::string ja;
        std::string zh;
    };
    const std::string* Find(const std::string& english, Language language) const;
    std::map<std::string, Entry, std::less<>> _entries;
};
