// Lines with Chinese or Japanese characters are measured and drawn with a system font that has
// them (found through fontconfig), while plain lines stay with the game's own font; a .ttc
// collection opens by face index.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Font.h"

namespace {

std::shared_ptr<eng::Font> GameFont() {
    auto f = eng::Font::OpenFile(std::string(SH_SOURCE_CONTENT_DIR) + "/Fonts/DejaVuSans.ttf");
    EXPECT_TRUE(f) << f.error();
    return f.value_or(nullptr);
}

TEST(FontFallback, CjkLinesUseAnInstalledFontThatHasThem) {
    auto game = GameFont();
    ASSERT_TRUE(game);
    if (eng::Font::Fallbacks().empty()) GTEST_SKIP() << "no Chinese or Japanese font installed (fonts-wqy-microhei)";
    for (const char* line : {"读取数据失败", "データを読み込めません", "Level 12: 接続"}) {
        EXPECT_FALSE(game->HasGlyphs(line)) << line;
        const eng::Font& drawn = game->For(line);
        EXPECT_NE(&drawn, game.get()) << line;
        EXPECT_TRUE(drawn.HasGlyphs(line)) << line;
        EXPECT_GT(game->Measure(line, 40).x, 40.0f) << "measured as missing glyphs: " << line;
    }
    EXPECT_EQ(&game->For("Can't load data"), game.get());
    EXPECT_EQ(&game->For("Ünïcödé ★"), game.get());
    // Wrapping splits inside a CJK run, which has no spaces, by the fallback's widths.
    auto lines = game->Wrap("データを読み込めません接続を確認してください", 40, 200.0f);
    EXPECT_GT(lines.size(), 2u);
    for (auto& l : lines) EXPECT_LE(game->Measure(l, 40).x, 200.0f) << l;
}

TEST(FontFallback, CollectionsOpenByFaceIndex) {
    bool any = false;
    for (const auto& f : eng::Font::Fallbacks()) {
        if (f->file().size() < 4 || f->file().substr(f->file().size() - 4) != ".ttc") continue;
        any = true;
        auto again = eng::Font::OpenFile(f->file(), f->faceIndex());
        ASSERT_TRUE(again) << again.error();
        EXPECT_TRUE((*again)->HasGlyphs("读"));
        auto missing = eng::Font::OpenFile(f->file(), 99);
        EXPECT_FALSE(missing) << "a face the collection does not have";
        EXPECT_NE(missing.error().find(f->file()), std::string::npos);
    }
    if (!any) GTEST_SKIP() << "no .ttc fallback font installed";
}

}  // namespace
