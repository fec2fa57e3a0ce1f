// Shared by the scene-object helper tests: a marker component and a log capture.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace helpers_test {

class Mark : public eng::Component {
public:
    int value = 0;
};

class OtherMark : public eng::Component {};

class ErrorLog {
public:
    ErrorLog()
        : _conn(eng::Log::messageReceived().Connect([this](const eng::LogMessage& m) {
              if (m.type == eng::LogType::Error) errors.push_back(m.condition);
          })) {}
    std::vector<std::string> errors;

private:
    eng::Connection _conn;
};

}  // namespace helpers_test
