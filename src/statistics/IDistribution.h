// A probability distribution that can be sampled with a Rand64.
#pragma once

namespace Zelto::Statistics {

class Rand64;

class IDistribution {
public:
    virtual ~IDistribution() = default;
    virtual double Sample(Rand64& random) const = 0;
};

}  // namespace Zelto::Statistics
