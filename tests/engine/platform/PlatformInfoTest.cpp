/*
 * Checks what the platform reports about language, screen density, device model and versions.
 * Locale strings are first turned into language tags and the tags into languages, and the tests
 * run through both steps. The other values come from several sources in a fixed order, so each
 * test sets or removes one source and looks at which one answers.
 */
#include "engine/platform/PlatformInfo.h"

#include <gtest/gtest.h>

#include "TempFolder.h"
#include "engine/platform/Files.h"

namespace eng {
namespace {

TEST(SystemLanguage, LocaleToTagAndLanguage) {
    struct Case {
        const char* locale;
        const char* tag;
        SystemLanguage language;
    };
    // The encoding after the dot and the modifier after the @ are dropped, and the case is
    // normalised: zh_hant_hk becomes zh-Hant-HK. Chinese is told apart by region or script and
    // stays general if neither is given. C, POSIX and an empty locale count as American English.
    const Case cases[] = {
        {"en_US.UTF-8", "en-US", SystemLanguage::English},
        {"ja_JP.UTF-8", "ja-JP", SystemLanguage::Japanese},
        {"de_DE@euro", "de-DE", SystemLanguage::German},
        {"zh_CN.GB18030", "zh-CN", SystemLanguage::ChineseSimplified},
        {"zh_SG", "zh-SG", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", "zh-TW", SystemLanguage::ChineseTraditional},
        {"zh_hant_hk", "zh-Hant-HK", SystemLanguage::ChineseTraditional},
        {"zh", "zh", SystemLanguage::Chinese},
        {"C", "en-US", SystemLanguage::English},
        {"POSIX", "en-US", SystemLanguage::English},
        {"C.UTF-8", "en-US", SystemLanguage::English},
        {"", "en-US", SystemLanguage::English},
        {"tlh_XX", "tlh-XX", SystemLanguage::Unknown},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageTagFromLocale(c.locale), c.tag) << c.locale;
        // Starts from the expected tag and not from the result above, so an error in the first
        // step does not hide one in the second.
        EXPECT_EQ(LanguageFromTag(c.tag), c.language) << c.tag;
    }
}

TEST(SystemLanguage, MessageLocaleFollowsPosixOrder) {
    // The arguments stand in the POSIX order of LC_ALL, LC_MESSAGES and LANG. The first that is
    // neither null nor empty wins.
    EXPECT_EQ(MessageLocale("ja_JP", "de_DE", "fr_FR"), "ja_JP");
    EXPECT_EQ(MessageLocale("", "de_DE", "fr_FR"), "de_DE");
    EXPECT_EQ(MessageLocale(nullptr, nullptr, "fr_FR"), "fr_FR");
    EXPECT_EQ(MessageLocale(nullptr, nullptr, nullptr), "");
}

TEST(PlatformInfo, DpiComesFromTheHostThenTheSettingThenTheFallback) {
    PlatformInfo info;
    EXPECT_EQ(info.Dpi(), PlatformInfo::kFallbackDpi);
    info.dpiSetting = 400.0f;
    EXPECT_EQ(info.Dpi(), 400.0f);
    // A density of 0 means unknown, so the setting keeps its say. The 160 reported below then wins
    // over the setting.
    info.SetScreen(1080, 2400, 0.0f);  // the display does not say
    EXPECT_EQ(info.Dpi(), 400.0f);
    info.SetScreen(1080, 2400, 160.0f);
    EXPECT_EQ(info.Dpi(), 160.0f);
    EXPECT_EQ(info.ScreenWidth(), 1080);
    EXPECT_EQ(info.ScreenHeight(), 2400);
}

TEST(PlatformInfo, DeviceModelFromFirmwareOrUname) {
    testing::TempFolder dir;
    ASSERT_TRUE(Files::WriteText(dir / "product_name", "  Pixel Test Rig\n"));
    // Surrounding spaces and the line end are trimmed.
    EXPECT_EQ(PlatformInfo::DetectDeviceModel(dir / "product_name"), "Pixel Test Rig");
    ASSERT_TRUE(Files::WriteText(dir / "blank", "\n"));
    // A blank file is treated like a missing one. The fallback depends on the machine, so the test
    // asks only for some other, non-empty name.
    for (const std::string& path : {dir / "blank", dir / "missing"}) {
        std::string model = PlatformInfo::DetectDeviceModel(path);
        EXPECT_FALSE(model.empty());
        EXPECT_NE(model, "Pixel Test Rig");
    }
    PlatformInfo info;
    info.SetDeviceModel("iPad Pro");
    EXPECT_EQ(info.DeviceModel(), "iPad Pro");
}

TEST(PlatformInfo, Versions) {
    EXPECT_EQ(PlatformInfo::ApplicationVersion(), SH_VERSION);
    EXPECT_NE(PlatformInfo::EngineVersion().find(SH_VERSION), std::string::npos);
    // The engine version contains the application version but adds something to it.
    EXPECT_NE(PlatformInfo::EngineVersion(), PlatformInfo::ApplicationVersion());
}

}  // namespace
}  // namespace eng
