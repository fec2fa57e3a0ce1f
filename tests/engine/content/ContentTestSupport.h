// Shared by the content tests: probe components registered with the component registry, a log
// capture, and a fixture with an engine whose Resources read tests/data/content.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace content_test {

class ProbeLink : public eng::Component {
public:
    int id = 0;
};

enum class ProbeMode { Idle = 0, Run = 1, Jump = 2 };

// One field of every kind; Awake records what it could see, to prove references are in place first.
class ProbeBody : public eng::Component {
public:
    bool flag = false;
    int hits = 0;
    float mass = 1.0f;
    double precise = 0.0;
    std::string label;
    eng::ResourcePath sprite;
    eng::Vector2 size{1, 1};
    eng::Vector3 offset;
    eng::Quaternion spin;
    eng::Color tint = eng::Color::white();
    ProbeMode mode = ProbeMode::Idle;
    eng::Ref<eng::SceneObject> target;
    eng::Ref<ProbeLink> link;
    std::vector<eng::Ref<ProbeBody>> friends;
    std::vector<float> weights;

    int awakeCount = 0;
    ProbeLink* linkAtAwake = nullptr;
    void Awake() override {
        ++awakeCount;
        linkAtAwake = link.get();
    }
};

// Not registered: cloning and saving must leave it out with a warning.
class Unregistered : public eng::Component {};

// Every message logged while it lives.
class LogCapture {
public:
    LogCapture() : _conn(eng::Log::messageReceived().Connect([this](const eng::LogMessage& m) { messages.push_back(m); })) {}
    std::vector<eng::LogMessage> messages;
    std::vector<std::string> Of(eng::LogType t) const {
        std::vector<std::string> out;
        for (auto& m : messages)
            if (m.type == t) out.push_back(m.condition);
        return out;
    }
    std::vector<std::string> Errors() const { return Of(eng::LogType::Error); }
    std::string AllErrors() const {
        std::string s;
        for (auto& e : Errors()) s += e + "\n";
        return s;
    }

private:
    eng::Connection _conn;
};

inline std::string DataContent() { return std::string(SH_TEST_DATA_DIR) + "/content"; }

class ContentFixture : public ::testing::Test {
protected:
    eng::Engine engine;
    eng::Resources& resources = engine.AddSystem<eng::Resources>(engine, DataContent());
    eng::Scene& scene() { return engine.scene(); }
};

}  // namespace content_test
