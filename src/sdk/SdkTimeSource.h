// sdk::SdkTimeSource: where the stand-ins read the time they stamp on each report line: seconds
// since 1970 UTC, normally the owning engine's Clock (simulated in headless runs).
#pragma once
#include <functional>

namespace sdk {

using SdkTimeSource = std::function<double()>;

}  // namespace sdk
