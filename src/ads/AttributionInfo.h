// Zelto::AttributionInfo: the install attribution as the mediation start-up keeps it (the device's
// attribution id plus what the attribution SDK reported), read once by the service hub for its
// "ze_attribution" event.
#pragma once
#include <optional>
#include <string>

namespace Zelto {

struct AttributionInfo {
    std::string AdId;
    std::string Network;
    std::string AdGroup;
    std::string Campaign;
    std::string Creative;
    std::string ClickLabel;
    std::string TrackerName;
    std::string TrackerToken;
    std::string CostType;
    std::optional<double> CostAmount;
    std::string CostCurrency;

    // "[AttributeionInfo]\n" and one "\t<Field>: <value>\n" line per field (CostAmount 0 when absent).
    std::string ToString() const;
};

}  // namespace Zelto
