/*
 * Loads the content text table and looks level titles up in it; a failed Result from ReadTextTable
 * can be passed straight to TitleProblems, which reports it as a problem of the level.
 */
#include "TitleCheck.h"

#include <filesystem>

#include "engine/platform/Files.h"

eng::Result<ContentTexts> ReadTextTable(const std::string& contentDir) {
    const std::string file =
        (std::filesystem::path(contentDir) / (std::string(ContentTexts::kPath) + ".json")).string();
    auto text = eng::Files::ReadText(file);
    if (!text) return eng::Result<ContentTexts>::Fail("cannot read " + file);
    auto table = ContentTexts::FromJson(*text);
    if (!table) return eng::Result<ContentTexts>::Fail(file + ": " + table.error());
    return table;
}

std::vector<std::string> TitleProblems(const LevelFile& level, const eng::Result<ContentTexts>& table) {
    // Tested before the table, so an untitled level has no problem even when the table could not
    // be read.
    if (level.title.empty()) return {};
    const std::string title = "title \"" + level.title + "\"";
    if (!table) return {title + " cannot be checked: " + table.error()};
    std::string missing;
    // The title text itself is the lookup key. Languages that lack it are joined with ", " into a
    // single problem, so the result holds at most one entry.
    for (ContentTexts::Language language :
         {ContentTexts::Language::Japanese, ContentTexts::Language::Chinese})
        if (!table->Has(level.title, language))
            missing += (missing.empty() ? "" : ", ") + std::string(ContentTexts::Code(language));
    if (missing.empty()) return {};
    return {title + " has no " + missing + " in " + ContentTexts::kPath};
}
