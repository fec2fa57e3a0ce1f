// One A/B test that the game declares to the service hub: its position among the game's tests, its
// name (stored group values begin with it) and the groups to draw from with equal chance.
#pragma once
#include <string>
#include <vector>

namespace Zelto::HyperCasual {

struct AbTestEntry {
    int index = 0;
    std::string prefix;
    std::vector<std::string> values;

    // An on/off test.
    static AbTestEntry CreateBool(int index, std::string prefix) { return {index, std::move(prefix), {"on", "off"}}; }
};

}  // namespace Zelto::HyperCasual
