// The game's side of A/B testing: the values tests may vary, the tests registered with the service
// hub (here one: the choice of the level list), and what to do when the hub assigns groups.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "service/AbTestEntry.h"

class UserData;

class AbTest {
public:
    using Entry = Zelto::HyperCasual::AbTestEntry;

    explicit AbTest(UserData& user);

    std::vector<Entry> items;
    std::vector<std::function<void()>> onAssign;
    std::vector<std::function<void()>> onStart;
    bool levelWall = true;
    std::string lineColor = "#FF00FF";
    float lineWidth = 0.1f;

    void TestOnAssign(std::string prefix, std::vector<std::string> value, std::function<void(const Entry&)> cb);
    void TestOnStart(std::string prefix, std::vector<std::string> value, std::function<void(const Entry&)> cb);
    void OnAssign();
    void OnStart();

    // The player's group value for `entry`, through the service hub; the default when there is no
    // hub or no group.
    static std::string GetStr(const Entry& abTest, const std::string& defaultValue);
    static bool GetBool(const Entry& abTest, bool defaultValue);
    static int GetInt(const Entry& abTest, int defaultValue);
    static float GetFloat(const Entry& abTest, float defaultValue);
};
