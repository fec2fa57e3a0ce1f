/*
 * Checks the cached answer to whether the network can be reached. The fixture replaces the real
 * probe by a function that returns a settable value and counts its calls, so the tests control
 * both the network and the clock. A forced offline state overrides the probed value.
 */
#include "engine/platform/NetworkReachability.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

class NetworkReachabilityTest : public ::testing::Test {
protected:
    Reachability real = Reachability::ReachableViaLocalAreaNetwork;
    int probes = 0;
    // Declared last, because the probe reads the two members above and they must be initialised
    // first.
    NetworkReachability net{[this] {
        ++probes;
        return real;
    }};
};

TEST_F(NetworkReachabilityTest, ForcedOfflineWinsAndToggles) {
    EXPECT_TRUE(net.IsReachable());
    net.SetForcedOffline(true);
    EXPECT_EQ(net.Current(), Reachability::NotReachable);
    net.ToggleForcedOffline();
    EXPECT_FALSE(net.forcedOffline());
    EXPECT_EQ(net.Current(), Reachability::ReachableViaLocalAreaNetwork);
    net.ToggleForcedOffline();
    EXPECT_FALSE(net.IsReachable());
}

TEST_F(NetworkReachabilityTest, ProbesAtMostOncePerRefreshInterval) {
    net.Update(10.0);
    EXPECT_EQ(probes, 1);
    real = Reachability::NotReachable;
    // Half a second after the probe the cached value is still used. At 11.0, a full second after
    // it, a new probe is due.
    net.Update(10.5);
    EXPECT_EQ(probes, 1);
    EXPECT_TRUE(net.IsReachable()) << "still the cached answer";
    net.Update(11.0);
    EXPECT_EQ(probes, 2);
    EXPECT_FALSE(net.IsReachable());
    real = Reachability::ReachableViaCarrierDataNetwork;
    // Takes no time and probes at once, without waiting for the interval.
    net.Refresh();
    EXPECT_EQ(net.Current(), Reachability::ReachableViaCarrierDataNetwork);
}

TEST(NetworkReachability, RealInterfacesCanBeProbed) {
    NetworkReachability net;
    Reachability r = net.Current();  // whatever this machine has; it must simply answer
    EXPECT_NE(std::string(ReachabilityName(r)), "");
}

}  // namespace
}  // namespace eng
