// eng::NetworkReachability: whether the device can reach the network, as the game's offline paths
// ask it. Real by default: reachable when a non-loopback interface is up and running with an
// address (getifaddrs). It can be forced offline by a setting (--offline) and toggled at run time
// (a development key) so the offline paths can be played on a connected machine. The probe result
// is cached and refreshed at most once per second of real time, so asking every frame is cheap.
#pragma once
#include <functional>

namespace eng {

enum class Reachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,  // a mobile data interface (wwan*, rmnet*)
    ReachableViaLocalAreaNetwork,    // any other interface
};

class NetworkReachability {
public:
    using Probe = std::function<Reachability()>;
    static constexpr double kRefreshSeconds = 1.0;

    // No probe: the real interfaces of this machine.
    explicit NetworkReachability(Probe probe = {});

    // The cached state; forced offline wins over the probe.
    Reachability Current();
    bool IsReachable() { return Current() != Reachability::NotReachable; }

    // Re-probes when `realtimeSeconds` is at least kRefreshSeconds past the last probe.
    void Update(double realtimeSeconds);
    void Refresh();  // probe now

    bool forcedOffline() const { return _forcedOffline; }
    void SetForcedOffline(bool offline) { _forcedOffline = offline; }
    void ToggleForcedOffline() { _forcedOffline = !_forcedOffline; }

    // The state of this machine's interfaces now.
    static Reachability ProbeInterfaces();

private:
    Probe _probe;
    Reachability _cached = Reachability::NotReachable;
    bool _probed = false;
    double _lastProbe = 0.0;
    bool _forcedOffline = false;
};

const char* ReachabilityName(Reachability r);

}  // namespace eng
