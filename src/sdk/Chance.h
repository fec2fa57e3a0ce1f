// sdk::Hit: whether a draw of eng::Random::Value() (uniform in [0, 1], both ends included) falls
// within a chance `p` of the stand-ins' settings. A chance of 0 never hits and a chance of 1 always
// does, even for a draw of exactly 0 or 1.
#pragma once

namespace sdk {

inline bool Hit(float draw, double p) { return p >= 1.0 || (p > 0.0 && static_cast<double>(draw) < p); }

}  // namespace sdk
