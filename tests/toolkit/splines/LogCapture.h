// Collects the engine log's messages while alive, for tests of dumps and diagnostics.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Log.h"

struct LogCapture {
    std::vector<eng::LogMessage> messages;
    eng::Connection connection =
        eng::Log::messageReceived().Connect([this](const eng::LogMessage& m) { messages.push_back(m); });

    std::string Last() const { return messages.empty() ? std::string() : messages.back().condition; }
};
