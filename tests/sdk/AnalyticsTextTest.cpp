#include "sdk/AnalyticsText.h"

#include <gtest/gtest.h>

using namespace sdk::AnalyticsText;

TEST(AnalyticsText, CountsUtf16Units) {
    EXPECT_EQ(Utf16Length(""), 0u);
    EXPECT_EQ(Utf16Length("abc"), 3u);
    EXPECT_EQ(Utf16Length("h\xC3\xA9"), 2u);               // é: two bytes, one unit
    EXPECT_EQ(Utf16Length("\xE3\x81\x82"), 1u);            // あ: three bytes, one unit
    EXPECT_EQ(Utf16Length("\xF0\x9F\x98\x80"), 2u);        // an emoji: a surrogate pair
    EXPECT_EQ(Utf16Length("\xFF" "a"), 2u);                // a malformed byte counts as one
}

TEST(AnalyticsText, CutNeverSplitsACharacter) {
    EXPECT_EQ(CutUtf16("abcdef", 4), "abcd");
    EXPECT_EQ(CutUtf16("ab", 4), "ab");
    EXPECT_EQ(CutUtf16("a\xC3\xA9z", 2), "a\xC3\xA9");
    // The pair would need units 2 and 3 of a 2-unit cut: it goes whole.
    EXPECT_EQ(CutUtf16("a\xF0\x9F\x98\x80", 2), "a");
    EXPECT_EQ(CutUtf16("a\xF0\x9F\x98\x80", 3), "a\xF0\x9F\x98\x80");
}

TEST(AnalyticsText, NameRules) {
    struct Case {
        const char* name;
        bool ok;
    };
    const Case cases[] = {
        {"level_start", true}, {"a", true},           {"A1_b2", true},      {"", false},
        {"1abc", false},       {"_abc", false},       {"ab-c", false},      {"ab c", false},
        {"firebase_x", false}, {"google_x", false},   {"ga_x", false},      {"gax", true},
        {"caf\xC3\xA9", false},
    };
    for (auto& c : cases) EXPECT_EQ(CheckName(c.name, 40).empty(), c.ok) << c.name;
    EXPECT_TRUE(CheckName(std::string(40, 'a'), 40).empty());
    EXPECT_FALSE(CheckName(std::string(41, 'a'), 40).empty());
}
