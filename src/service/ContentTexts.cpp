/*
 * Looks up the translation of an English content text and falls back to that text whenever
 * something is lacking. Localize and LocalizeTexts first ask the platform for the language, then
 * fetch the table through the engine's resource system, which reads it with ReadTable and FromJson
 * on first use. Lookups then go through Find, which Translate and Has share. Load failures are
 * logged and give a null table, so callers see English texts and no error.
 */
#include "service/ContentTexts.h"

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"

namespace {

using Json = nlohmann::json;

// The table as a cached resource: the resource base is not copyable, the table is.
struct TextTableResource final : eng::Resource {
    ContentTexts table;
};

// A failed read and a failed parse end in the same error result, so one branch reports both. The
// null return tells the resource system that the load failed.
std::shared_ptr<TextTableResource> ReadTable(const eng::ResourceFile& f) {
    auto text = eng::Files::ReadText(f.file);
    auto table = text ? ContentTexts::FromJson(*text) : eng::Result<ContentTexts>(text.status());
    if (!table) {
        // A broken table is not cached and is asked for again with every text: say so once.
        if (f.resources.FirstReport("texts:" + f.file))
            eng::Log::Error("[ContentTexts] " + f.file + ": " + table.error() + "; texts stay English");
        return nullptr;
    }
    auto r = std::make_shared<TextTableResource>();
    r->table = std::move(*table);
    return r;
}

// The result points into the loaded resource and is not owned by the caller: use it within the
// call and do not store it. Null means there is no resource system or no usable table.
const ContentTexts* TableOf(eng::Engine& engine) {
    auto* res = engine.GetSystem<eng::Resources>();
    if (!res) return nullptr;
    // Registered on first use, so nobody has to set up the loader before asking for a text.
    if (!res->HasLoader<TextTableResource>()) res->RegisterLoader<TextTableResource>({".json"}, ReadTable);
    auto loaded = res->Load<TextTableResource>(ContentTexts::kPath);
    // A null load has two causes. A file that exists but is broken was already reported by
    // ReadTable, so only a missing one is reported here, under a report key of its own.
    if (!loaded && !res->Exists<TextTableResource>(ContentTexts::kPath) && res->FirstReport("texts:"))
        eng::Log::Error(std::string("[ContentTexts] \"") + ContentTexts::kPath + "\" not found under " +
                        res->root() + "; texts stay English");
    return loaded ? &loaded->table : nullptr;
}

ContentTexts::Language LanguageOf(eng::Engine& engine) {
    auto* platform = engine.GetSystem<eng::Platform>();
    return platform ? ContentTexts::LanguageOf(platform->info().Language()) : ContentTexts::Language::English;
}

}  // namespace

ContentTexts::Language ContentTexts::LanguageOf(eng::SystemLanguage device) {
    switch (device) {
        case eng::SystemLanguage::Chinese:
        case eng::SystemLanguage::ChineseSimplified:
            return Language::Chinese;
        case eng::SystemLanguage::Japanese:
            return Language::Japanese;
        default:
            return Language::English;
    }
}

const char* ContentTexts::Code(Language language) {
    switch (language) {
        case Language::Japanese:
            return "ja";
        case Language::Chinese:
            return "zh";
        case Language::English:
            // English leaves the switch and shares the final return with values outside the enum.
            break;
    }
    return "en";
}

// All or nothing: the first malformed entry fails the whole table, and the message names its
// English key.
eng::Result<ContentTexts> ContentTexts::FromJson(std::string_view text) {
    if (eng::JsonTooDeep(text)) return eng::Status::Fail(eng::JsonTooDeepMessage());
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // check turns into a failed result.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return eng::Status::Fail("the text table must be a JSON object");
    ContentTexts out;
    for (auto& [english, entry] : j.items()) {
        if (!entry.is_object())
            return eng::Status::Fail("\"" + english + "\": expected {\"ja\": ..., \"zh\": ...}");
        Entry e;
        for (auto [code, field] : {std::pair{"ja", &e.ja}, std::pair{"zh", &e.zh}}) {
            // A missing language leaves its field empty, which Find treats as no translation.
            if (!entry.contains(code)) continue;
            if (!entry[code].is_string())
                return eng::Status::Fail("\"" + english + "\": \"" + code + "\" must be a text");
            *field = entry[code].get<std::string>();
        }
        out._entries.emplace(english, std::move(e));
    }
    return out;
}

// Null stands for English, an unknown text or an empty translation. With {"Play": {"ja": "X"}},
// Japanese finds "X", while Chinese finds the entry but an empty zh, so the result is null and
// Translate gives back "Play".
const std::string* ContentTexts::Find(const std::string& english, Language language) const {
    if (language == Language::English) return nullptr;
    auto it = _entries.find(english);
    if (it == _entries.end()) return nullptr;
    const std::string& t = language == Language::Japanese ? it->second.ja : it->second.zh;
    return t.empty() ? nullptr : &t;
}

// The reference is either into the table or to the argument itself, so it is valid only as long as
// both live.
const std::string& ContentTexts::Translate(const std::string& english, Language language) const {
    const std::string* t = Find(english, language);
    return t ? *t : english;
}

// Find gives null for English by design, so English is answered by whether the key exists.
bool ContentTexts::Has(const std::string& english, Language language) const {
    return language == Language::English ? _entries.count(english) > 0 : Find(english, language) != nullptr;
}

std::vector<std::string> ContentTexts::Sources() const {
    std::vector<std::string> out;
    for (const auto& [english, entry] : _entries) out.push_back(english);
    return out;
}

std::string ContentTexts::Localize(eng::Engine& engine, const std::string& english) {
    // The leading :: picks the helper above that takes an engine; inside the class the plain name
    // would find the static member that takes a device language.
    Language language = ::LanguageOf(engine);
    if (language == Language::English) return english;
    const ContentTexts* table = TableOf(engine);
    return table ? table->Translate(english, language) : english;
}

void ContentTexts::LocalizeTexts(eng::Engine& engine, eng::SceneObject& root) {
    Language language = ::LanguageOf(engine);
    if (language == Language::English) return;
    const ContentTexts* table = TableOf(engine);
    if (!table) return;
    // The text currently shown is the lookup key, so this must run while the components still hold
    // their English texts. One that is already translated is normally no key and stays as it is.
    for (eng::Text* t : root.GetComponentsInChildren<eng::Text>(true))
        t->SetText(table->Translate(t->text, language));
}
