/*
 * Builds a readable multi-line dump of the attribution fields by appending to one string through a
 * small lambda.
 */
#include "ads/AttributionInfo.h"

#include "engine/core/NumberText.h"

namespace Zelto {

std::string AttributionInfo::ToString() const {
    std::string s = "[AttributeionInfo]\n";
    auto line = [&](const char* name, const std::string& value) { s += std::string("\t") + name + ": " + value + "\n"; };
    line("AdId", AdId);
    line("Network", Network);
    line("AdGroup", AdGroup);
    line("Campaign", Campaign);
    line("Creative", Creative);
    line("ClickLabel", ClickLabel);
    line("TrackerName", TrackerName);
    line("TrackerToken", TrackerToken);
    line("CostType", CostType);
    // An absent cost prints the same as a real cost of 0, so the text alone cannot tell the two
    // apart.
    line("CostAmount", eng::NumberText::Shortest(CostAmount.value_or(0.0)));
    line("CostCurrency", CostCurrency);
    return s;
}

}  // namespace Zelto
