// The content check's look at a level's title: the content text table (Settings/Texts) must give
// it in Japanese and in Chinese, or a player on such a device reads that level's title in English.
#pragma once
#include <string>
#include <vector>

#include "LevelFile.h"
#include "engine/core/Result.h"
#include "service/ContentTexts.h"

// The text table under the content folder; fails naming the file when it cannot be read or parsed.
eng::Result<ContentTexts> ReadTextTable(const std::string& contentDir);
// Why `level`'s title is not ready in every language (none for a level without a title).
std::vector<std::string> TitleProblems(const LevelFile& level, const eng::Result<ContentTexts>& table);
