/*
 * Answers reachability from a cached probe result that Update renews at intervals. The
 * forced-offline flag is checked on reading and never touches the cache, so lifting it brings the
 * last probed state straight back. The default probe walks the system's network interfaces and
 * sends no traffic.
 */
#include "engine/platform/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <string_view>

namespace eng {

NetworkReachability::NetworkReachability(Probe probe) : _probe(probe ? std::move(probe) : Probe(&ProbeInterfaces)) {}

Reachability NetworkReachability::Current() {
    if (_forcedOffline) return Reachability::NotReachable;
    // A caller that asks before the first Update still gets a probed answer.
    if (!_probed) Refresh();
    return _cached;
}

void NetworkReachability::Update(double realtimeSeconds) {
    // After a probe at 10.0, a call at 10.6 returns and one at 11.0 probes again.
    if (_probed && realtimeSeconds - _lastProbe < kRefreshSeconds) return;
    Refresh();
    _lastProbe = realtimeSeconds;
}

void NetworkReachability::Refresh() {
    _cached = _probe();
    _probed = true;
}

Reachability NetworkReachability::ProbeInterfaces() {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return Reachability::NotReachable;
    Reachability best = Reachability::NotReachable;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        if (!it->ifa_addr || !it->ifa_name) continue;
        int family = it->ifa_addr->sa_family;
        if (family != AF_INET && family != AF_INET6) continue;
        unsigned flags = it->ifa_flags;
        // Loopback is up even on a machine with no network, so it must not count.
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        std::string_view name(it->ifa_name);
        if (name.starts_with("wwan") || name.starts_with("rmnet")) {
            // Carrier data never replaces a local network found earlier, so the order of the list
            // does not matter.
            if (best == Reachability::NotReachable) best = Reachability::ReachableViaCarrierDataNetwork;
        } else {
            best = Reachability::ReachableViaLocalAreaNetwork;
        }
    }
    ::freeifaddrs(list);
    return best;
}

const char* ReachabilityName(Reachability r) {
    switch (r) {
        case Reachability::NotReachable: return "NotReachable";
        case Reachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case Reachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

}  // namespace eng
