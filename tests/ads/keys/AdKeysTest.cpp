/*
 * Checks the key set at each level: the base class, loading through Instantiate or Load, parsing
 * with FromJson, and the form check of single values. Two rules recur: a value of the wrong form
 * is reported by its key's name and left empty, and key values stay out of the log. Tests that
 * look at log lines create their LogCapture before loading, because it collects only what is
 * raised while it lives.
 */
#include "ads/keys/AdKeys.h"

#include <gtest/gtest.h>

#include "ads/keys/AdKeysXXX.h"
#include "engine/core/Log.h"
#include "sdk/SdkSystem.h"
#include "sdk/SdkTestSupport.h"

using Key = AdKeysXXX::Key;

namespace {

struct LogCapture {
    std::vector<std::string> all, errors;
    // Declared after the vectors, so they exist before the first message can arrive and are
    // destroyed after the connection.
    eng::Connection c = eng::Log::messageReceived().Connect([this](const eng::LogMessage& m) {
        all.push_back(m.condition);
        if (m.type == eng::LogType::Error) errors.push_back(m.condition);
    });
    bool Mentions(const std::string& text) const {
        for (auto& m : all)
            if (m.find(text) != std::string::npos) return true;
        return false;
    }
};

// 80 letters plus the 6 characters of the ending, which bring in an underscore, a dash, digits and
// lower case.
const std::string kSdkKey = std::string(80, 'K') + "_-a1b2";  // 86 characters

TEST(AdKeys, BaseAnswersEveryKeyWithNothing) {
    Zelto::AdKeys keys;
    EXPECT_EQ(keys.MaxSdkKey(), "");
    EXPECT_EQ(keys.AdjustAppToken(), "");
    EXPECT_EQ(keys.AmazonAppId(), "");
    EXPECT_EQ(keys.OdeeoRewardedIconPlacementId(), "");
}

TEST(AdKeys, TheGamesKeySetFileHasTheRightFormsAndNoValueIsLogged) {
    LogCapture log;
    auto keys = Zelto::AdKeys::Instantiate(std::string(SH_SOURCE_CONTENT_DIR) + "/settings/ad_keys.json");
    // The derived type shows that the file was really read; the fallback for an absent file is not
    // an AdKeysXXX.
    ASSERT_NE(dynamic_cast<AdKeysXXX*>(keys.get()), nullptr);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    // For the filled keys only lengths are compared, so a failing check prints a number and not
    // the key.
    EXPECT_EQ(keys->MaxSdkKey().size(), 86u);
    EXPECT_EQ(keys->MaxInterstitialAdUnitId().size(), 16u);
    EXPECT_EQ(keys->MaxRewardedAdUnitId(), "");
    EXPECT_EQ(keys->AdjustAppToken().size(), 12u);
    EXPECT_EQ(keys->AdjustGenericEventToken(), "");
    EXPECT_EQ(keys->AmazonAppId().size(), 36u);
    EXPECT_EQ(keys->OdeeoIconPlacementId().size(), 9u);
    EXPECT_FALSE(log.Mentions(keys->MaxSdkKey()));
    EXPECT_FALSE(log.Mentions(keys->AdjustAppToken()));
    EXPECT_FALSE(log.Mentions(keys->AmazonAppId()));
    EXPECT_FALSE(log.Mentions(keys->OdeeoAppKey()));
}

TEST(AdKeys, AbsentFileGivesEmptyKeysAndTheNoKeySetErrorEachTime) {
    LogCapture log;
    // Two rounds show that the error is not limited to the first failure: one per call, 2 in
    // total.
    for (int i = 0; i < 2; ++i) {
        auto keys = Zelto::AdKeys::Instantiate("/nonexistent/ad_keys.json");
        EXPECT_EQ(dynamic_cast<AdKeysXXX*>(keys.get()), nullptr);
        EXPECT_EQ(keys->MaxSdkKey(), "");
    }
    ASSERT_EQ(log.errors.size(), 2u);
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix.
    EXPECT_EQ(log.errors[0].rfind("AdKeys の派生クラスが見当たりません。", 0), 0u) << log.errors[0];
    EXPECT_NE(log.errors[0].find("/nonexistent/ad_keys.json"), std::string::npos);
}

TEST(AdKeys, AWrongValueNamesItsKeyButNotTheValueAndStaysEmpty) {
    sdktest::TempFolder folder;
    auto file = folder.File("ad_keys.json");
    // Two good values stand beside three bad entries: a token of 21 characters where 12 are
    // expected, a number in place of a string, and an unknown key. The bad ones must not spoil the
    // good ones.
    sdktest::WriteText(file, R"({"MaxSdkKey": ")" + kSdkKey + R"(",
        "AdjustAppToken": "SECRET-TOKEN-TOO-LONG", "AmazonAppId": 42, "Unknown": "x",
        "OdeeoIconPlacementId": "123456789"})");
    LogCapture log;
    auto keys = AdKeysXXX::Load(file);
    ASSERT_TRUE(keys);
    const std::vector<std::string>& problems = keys->problems();
    EXPECT_EQ(keys->MaxSdkKey(), kSdkKey);
    EXPECT_EQ(keys->OdeeoIconPlacementId(), "123456789");
    EXPECT_EQ(keys->AdjustAppToken(), "");
    EXPECT_EQ(keys->AmazonAppId(), "");
    ASSERT_EQ(problems.size(), 3u);
    // Joined so that the checks do not depend on the order in which the problems are listed.
    auto joined = problems[0] + problems[1] + problems[2];
    for (auto* part : {"\"AdjustAppToken\"", "\"AmazonAppId\"", "\"Unknown\"", file.c_str()})
        EXPECT_NE(joined.find(part), std::string::npos) << part;
    // Looking for just a part of the token also catches a shortened copy of it.
    EXPECT_FALSE(log.Mentions("SECRET-TOKEN"));
    EXPECT_FALSE(log.Mentions(kSdkKey));
}

TEST(AdKeys, MalformedFileNamesThePathAndLeavesEveryKeyEmpty) {
    sdktest::TempFolder folder;
    auto file = folder.File("ad_keys.json");
    sdktest::WriteText(file, R"({"MaxSdkKey": )");
    LogCapture log;
    // Even after a parse failure Instantiate returns an object, so the keys can be read without a
    // null test.
    auto keys = Zelto::AdKeys::Instantiate(file);
    EXPECT_EQ(keys->MaxSdkKey(), "");
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(file), std::string::npos);
}

TEST(AdKeys, TheSdkSettingsChooseTheFile) {
    sdktest::TempFolder folder;
    auto file = folder.File("other_keys.json");
    sdktest::WriteText(file, R"({"MaxBannerAdUnitId": "0123456789abcdef"})");
    eng::Engine engine;
    sdk::SdkConfig config;
    config.adKeysFile = file;
    // The file name travels from SdkConfig through this system, so it has to be added before
    // SettingsFile looks for it.
    engine.AddSystem<sdk::SdkSystem>(engine, config, "");
    EXPECT_EQ(Zelto::AdKeys::SettingsFile(engine), file);
    EXPECT_EQ(Zelto::AdKeys::Instantiate(engine)->MaxBannerAdUnitId(), "0123456789abcdef");
}

TEST(AdKeys, FromJsonFailsOnlyWhenTheTextIsNoObject) {
    for (const char* text : {"", "[1, 2]", "\"x\"", "{\"MaxSdkKey\": "}) {
        auto keys = AdKeysXXX::FromJson(text);
        ASSERT_FALSE(keys) << text;
        EXPECT_NE(keys.error().find("one JSON object"), std::string::npos) << keys.error();
    }
    // A wrong value inside a valid object is no failure: the result holds, the bad key stays empty
    // and one problem is listed.
    auto keys = AdKeysXXX::FromJson(R"({"OdeeoIconTestId": "123456789", "OdeeoAppKey": "no"})");
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->OdeeoIconTestId(), "123456789");
    EXPECT_EQ(keys->OdeeoAppKey(), "");
    ASSERT_EQ(keys->problems().size(), 1u);
    EXPECT_NE(keys->problems()[0].find("\"OdeeoAppKey\""), std::string::npos);
}

TEST(AdKeys, FormsOfTheGamesValues) {
    struct Case {
        Key key;
        std::string value;
        bool ok;
    };
    // Most bad values miss by one property. kSdkKey.substr(1) has 85 characters instead of 86,
    // while 85 letters plus "!" have the right length but a wrong character. The bad AmazonAppId
    // keeps its 36 characters but has its first dash moved to the end.
    const Case cases[] = {
        {Key::MaxSdkKey, kSdkKey, true},
        {Key::MaxSdkKey, kSdkKey.substr(1), false},
        {Key::MaxSdkKey, std::string(85, 'a') + "!", false},
        {Key::MaxInterstitialAdUnitId, "0123456789abcdef", true},
        {Key::MaxInterstitialAdUnitId, "0123456789ABCDEF", false},
        {Key::MaxRewardedAdUnitId, "", true},
        {Key::AdjustAppToken, "abc123def456", true},
        {Key::AdjustAppToken, "abc123def45", false},
        {Key::AdjustGenericEventToken, "abc123", true},
        {Key::AdjustGenericEventToken, "abc12!", false},
        {Key::AmazonAppId, "01234567-89ab-cdef-0123-456789abcdef", true},
        {Key::AmazonAppId, "0123456789ab-cdef-0123-456789abcdef-", false},
        {Key::OdeeoAppKey, "01234567-89AB-cdef-0123-456789abcdef", false},
        {Key::OdeeoIconTestId, "123456789", true},
        {Key::OdeeoIconTestId, "12345678a", false},
    };
    // CheckForm answers with an empty text when the form is right, hence the comparison of empty()
    // with ok.
    for (auto& c : cases)
        EXPECT_EQ(AdKeysXXX::CheckForm(c.key, c.value).empty(), c.ok) << AdKeysXXX::KeyName(c.key) << " " << c.value;
}

}  // namespace
