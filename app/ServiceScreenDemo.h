// Development (--service-screen): shows a service-layer screen that the game itself never calls,
// through the hub's own operations, once the hub has started.
//   consent        the consent dialog (CoShowGdprDialog) when the ad mediation reports no consent in the
//                  GDPR region (otherwise logs that none is needed); the game's time stands still until Accept
//   connectivity   the connectivity notice with a 3-second tolerance, offered once a second while
//                  hidden: it opens after 3 s offline and closes by itself when the network is back
#pragma once
#include <string>

namespace eng {
class Engine;
}

void AddServiceScreenDemo(eng::Engine& engine, const std::string& screen);
