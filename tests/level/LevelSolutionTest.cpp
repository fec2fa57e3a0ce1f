// A level's authored solution as text: what it accepts, what it refuses (naming the drag and the
// key), and that what it writes reads back the same.
#include <gtest/gtest.h>

#include "level/LevelSolution.h"

namespace {

TEST(LevelSolutionTest, ReadsWritesAndReadsBackTheSameDrags) {
    std::vector<SolutionDrag> drags;
    ASSERT_EQ(LevelSolution::Parse(drags, R"([{"wait":0.4,"press":[-2.5,-6.8],"path":[[-1,-3.5],[2,-3.8]],"duration":1.56},
                                              {"press":[1,2]}])")
                  .error,
              "");
    ASSERT_EQ(drags.size(), 2u);
    EXPECT_FLOAT_EQ(drags[0].path[1].y, -3.8f);
    EXPECT_FLOAT_EQ(drags[0].hold, 0.3f);  // absent: the default
    EXPECT_TRUE(drags[1].path.empty());
    const std::string written = LevelSolution::Write(drags);
    std::vector<SolutionDrag> again;
    ASSERT_EQ(LevelSolution::Parse(again, written).error, "");
    EXPECT_EQ(LevelSolution::Write(again), written);
}

// Numbers beyond a float's range would become infinite positions or durations, which the autoplay
// pointer cannot follow and which write out as null.
TEST(LevelSolutionTest, RefusesMalformedDragsAndNumbersNoFloatHolds) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"press":[1,2]})", "array"},
        {R"([{"press":[1]}])", "drag 0: \"press\""},
        {R"([{"press":[1,2]},{"press":[1,2],"path":[[1e39,0]]}])", "drag 1: \"path\""},
        {R"([{"press":[-1e300,2]}])", "drag 0: \"press\""},
        {R"([{"press":[1,2],"duration":1e39}])", "drag 0: \"duration\""},
        {R"([{"press":[1,2],"wait":-1}])", "drag 0: \"wait\""},
        {R"([{"press":[1,2],"hold":"long"}])", "drag 0: \"hold\""},
    };
    for (const auto& [text, mention] : cases) {
        SCOPED_TRACE(text);
        std::vector<SolutionDrag> drags{SolutionDrag{}};
        std::string error = LevelSolution::Parse(drags, text).error;
        EXPECT_NE(error.find(mention), std::string::npos) << error;
        EXPECT_EQ(drags.size(), 1u) << "a refused text leaves the drags as they were";
    }
}

}  // namespace
