/*
 * Checks how the SDK settings are read from JSON text and from disk. An empty object yields usable
 * defaults, given keys replace them one by one, and an unknown key or a value of the wrong kind or
 * range turns the whole read into an error. FromJson takes the text plus a name for its messages,
 * while Load takes a path. Both return either a config or an error text, so the tests look at the
 * result before they use its value.
 */
#include "sdk/SdkConfig.h"

#include <gtest/gtest.h>

#include "sdk/SdkTestSupport.h"

namespace {

TEST(SdkConfig, EmptyObjectGivesTheOfflineDefaults) {
    auto c = sdk::SdkConfig::FromJson("{}", "test.json");
    ASSERT_TRUE(c) << c.error();
    EXPECT_EQ(c->analytics.dependencyStatus, sdk::DependencyStatus::Available);
    EXPECT_GT(c->analytics.latencyFrames, 0);
    EXPECT_FALSE(c->attribution.adId.empty());
    EXPECT_TRUE(c->adKeysFile.empty());
}

TEST(SdkConfig, ReadsEveryKnownValueAndKeepsOtherSections) {
    // The two zero-like edges are deliberate: latencyFrames 0 is accepted, and neverCloseChance is
    // written as the integer 1 yet must read as the double 1.0. An empty crashReports section is
    // accepted too.
    auto c = sdk::SdkConfig::FromJson(R"({
        "seed": 7, "adKeysFile": "/tmp/keys.json",
        "analytics": {"dependencyStatus": "UnavailableMissing", "latencyFrames": 0},
        "attribution": {"latencyFrames": 4, "adId": "id-9", "sendAttribution": false,
                        "attributionDelayFrames": 12,
                        "attribution": {"network": "Meta", "costAmount": 1.5, "costCurrency": "USD"}},
        "crashReports": {},
        "mediation": {"countryCode": "cn", "consentGeography": "Gdpr", "hasUserConsent": false,
                      "interstitial": {"fillRate": 0.5, "neverCloseChance": 1}},
        "headerBidding": {"mode": "neverInitialize"}
    })", "test.json");
    ASSERT_TRUE(c) << c.error();
    EXPECT_EQ(c->seed, 7u);
    EXPECT_EQ(c->adKeysFile, "/tmp/keys.json");
    EXPECT_EQ(c->analytics.dependencyStatus, sdk::DependencyStatus::UnavailableMissing);
    EXPECT_EQ(c->analytics.latencyFrames, 0);
    EXPECT_EQ(c->attribution.latencyFrames, 4);
    EXPECT_EQ(c->attribution.adId, "id-9");
    EXPECT_FALSE(c->attribution.sendAttribution);
    EXPECT_EQ(c->attribution.attributionDelayFrames, 12);
    EXPECT_EQ(c->attribution.attribution.network, "Meta");
    EXPECT_EQ(c->attribution.attribution.costAmount, 1.5);
    EXPECT_EQ(c->mediation.countryCode, "cn");
    EXPECT_EQ(c->mediation.consentGeography, sdk::ConsentFlowUserGeography::Gdpr);
    EXPECT_FALSE(c->mediation.hasUserConsent);
    EXPECT_EQ(c->mediation.interstitial.fillRate, 0.5);
    EXPECT_EQ(c->mediation.interstitial.neverCloseChance, 1.0);
    // The mediation section is present but has no "rewarded" key, so that unit must keep its
    // default fill rate and not pick up the 0.5 given to interstitial.
    EXPECT_EQ(c->mediation.rewarded.fillRate, sdk::MediationUnitSettings{}.fillRate);
    EXPECT_EQ(c->headerBidding.mode, sdk::HeaderBiddingSettings::Mode::NeverInitialize);
}

TEST(SdkConfig, BadValuesNameTheFileAndTheKey) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // A nested key is reported by its dotted path, quotes included, so a message about "fillRate"
    // alone would fail here. Misspelled keys such as "latncyFrames" are errors, not silently
    // ignored. The 20-digit latencyFrames is 2^64 - 1, which would become -1 if it were forced
    // into a signed 64-bit integer.
    const Case cases[] = {
        {"[1]", "one JSON object"},
        {"{ nope", "not valid JSON"},
        {R"({"seed": -1})", "\"seed\""},
        {R"({"seed": 1.5})", "\"seed\""},
        {R"({"adKeysFile": 3})", "\"adKeysFile\""},
        {R"({"analytics": []})", "\"analytics\""},
        {R"({"analytics": {"dependencyStatus": "Fine"}})", "\"analytics.dependencyStatus\""},
        {R"({"analytics": {"latencyFrames": -2}})", "\"analytics.latencyFrames\""},
        {R"({"analytics": {"latencyFrames": 18446744073709551615}})", "\"analytics.latencyFrames\""},
        {R"({"analytics": {"latncyFrames": 2}})", "\"analytics.latncyFrames\""},
        {R"({"mediaton": {}})", "\"mediaton\""},
        {R"({"mediation": {"interstitial": {"filRate": 0}}})", "\"mediation.interstitial.filRate\""},
        {R"({"mediation": {"interstitial": {"fillRate": 1.5}}})", "\"mediation.interstitial.fillRate\""},
        {R"({"mediation": {"consentGeography": "EU"}})", "\"mediation.consentGeography\""},
        {R"({"headerBidding": {"mode": "maybe"}})", "\"headerBidding.mode\""},
        {R"({"attribution": {"sendAttribution": "yes"}})", "\"attribution.sendAttribution\""},
        {R"({"attribution": {"attribution": {"costAmount": "1"}}})", "\"attribution.attribution.costAmount\""},
        {R"({"crashReports": {"x": 1}})", "\"crashReports.x\""},
    };
    for (auto& c : cases) {
        auto read = sdk::SdkConfig::FromJson(c.text, "my.json");
        EXPECT_FALSE(read) << c.text;
        const std::string& error = read.error();
        EXPECT_NE(error.find("my.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(SdkConfig, DeeplyNestedSectionsAreRefused) {
    // The brackets balance, so this is well-formed JSON of over 400,000 characters and depth is
    // the reason expected for refusing it.
    std::string text = R"({"mediation": )" + std::string(200000, '[') + std::string(200000, ']') + "}";
    auto read = sdk::SdkConfig::FromJson(text, "deep.json");
    EXPECT_FALSE(read);
    const std::string& error = read.error();
    EXPECT_NE(error.find("deep.json"), std::string::npos) << error;
    EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
    // The message has to stay short however long the input is, so it cannot quote the offending
    // value whole.
    EXPECT_LT(error.size(), 200u);
}

TEST(SdkConfig, MissingFileNamesThePath) {
    auto missing = sdk::SdkConfig::Load("/nonexistent/sdk.json");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error().find("/nonexistent/sdk.json"), std::string::npos) << missing.error();
    sdktest::TempFolder folder;
    // TempFolder picks a path without creating the folder; WriteText makes the directory before it
    // writes.
    sdktest::WriteText(folder.File("sdk.json"), R"({"attribution": {"adId": "from-file"}})");
    auto c = sdk::SdkConfig::Load(folder.File("sdk.json"));
    ASSERT_TRUE(c) << c.error();
    EXPECT_EQ(c->attribution.adId, "from-file");
}

}  // namespace
