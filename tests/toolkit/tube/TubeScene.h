// A small scene with one tube generator and helpers to place its children.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "toolkit/LineGenerator.h"

namespace tube_test {

// The default pipeline resamples and smooths; this switches every stage off so the children are the
// tube's points as they are.
inline void RawPoints(LineGenerator& g) {
    g._useResample = false;
    g._useSpline = false;
    g._useResampleSpline = false;
}

// Collects the engine log's messages while alive.
struct LogCapture {
    std::vector<eng::LogMessage> messages;
    eng::Connection connection =
        eng::Log::messageReceived().Connect([this](const eng::LogMessage& m) { messages.push_back(m); });
    std::string Last() const { return messages.empty() ? std::string() : messages.back().condition; }
};

class TubeScene : public ::testing::Test {
protected:
    TubeScene() {
        root = engine.scene().CreateObject("Tube");
        generator = root->AddComponent<LineGenerator>();
    }

    void SetChildren(std::initializer_list<eng::Vector3> points) {
        while (root->childCount() > 0) engine.scene().DestroyImmediate(root->GetChild(0));
        int n = 0;
        for (const eng::Vector3& p : points)
            engine.scene().CreateObject("P" + std::to_string(n++), root)->transform()->SetPosition(p);
    }

    eng::Engine engine;
    eng::SceneObject* root = nullptr;
    LineGenerator* generator = nullptr;
};

}  // namespace tube_test
