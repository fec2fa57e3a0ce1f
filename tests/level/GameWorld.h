// A headless game world for the level-core tests: an engine with the platform (a fresh data
// folder), resources, the no-render host (input and rendering state), 2D physics, loopback audio and
// a service hub whose sound manager records what was played; a main camera tagged "MainCamera" at
// z -10 with orthographic size 8 over a 540 x 960 screen; and `Data` initialised from that folder.
//
// The content root is a temporary folder that links every entry of the game's content/, plus
// "TestLevels/" (tests/data/level/Levels) and the test level lists of tests/data/level/LevelList
// beside the real ones, so a test can also replace a single content file (WriteContent).
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Host.h"
#include "frame/Data.h"
#include "frame/ManualCoroutine.h"
#include "frame/ResourcesUtil.h"
#include "frame/UserData.h"
#include "level/Level.h"
#include "service/SoundManager.h"
#include "service/hub/SystemService.h"

namespace leveltest {

namespace fs = std::filesystem;

// Steps the level's start routine once per frame in the update phase, as the level loop does.
class LevelDriver : public eng::Component {
public:
    std::unique_ptr<ManualCoroutine> routine;
    bool running = false;
    void Update() override {
        if (routine) running = routine->MoveNext();
    }
};

// Every log line raised while it lives.
class LogLines {
public:
    LogLines() : _c(eng::Log::messageReceived().Connect([this](const eng::LogMessage& m) { lines.push_back(m); })) {}
    std::vector<eng::LogMessage> lines;
    int Count(std::string_view text, eng::LogType type = eng::LogType::Log) const {
        int n = 0;
        for (auto& l : lines) n += l.type == type && l.condition.find(text) != std::string::npos ? 1 : 0;
        return n;
    }
    int Errors() const {
        int n = 0;
        for (auto& l : lines) n += l.type == eng::LogType::Error || l.type == eng::LogType::Exception ? 1 : 0;
        return n;
    }

private:
    eng::Connection _c;
};

class GameWorld : public ::testing::Test {
protected:
    GameWorld() {
        static int serial = 0;
        root = fs::temp_directory_path() / ("sh_level_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        fs::remove_all(root);
        dataDir = root / "data";
        contentDir = root / "content";
        fs::create_directories(dataDir);
        LinkContent();

        engine = std::make_unique<eng::Engine>();
        eng::PlatformOptions po;
        po.dataDir = dataDir.string();
        // The offline window would wait for ever on a machine without network.
        po.reachabilityProbe = [] { return eng::Reachability::ReachableViaLocalAreaNetwork; };
        engine->AddSystem<eng::Platform>(*engine, std::move(po));
        engine->AddSystem<eng::Resources>(*engine, contentDir.string());
        eng::HostOptions ho;
        ho.headless = true;
        ho.noRender = true;
        eng::Host::Create(*engine, ho);
        eng::Physics2D::Of(*engine);
        engine->AddSystem<eng::Audio>(*engine, eng::AudioOptions{});
        input = eng::InputState::Of(*engine);
        input->SetScreen({540, 960, 0.0f});

        eng::SceneObject* camObj = engine->scene().CreateObject("MainCamera");
        camObj->tag = "MainCamera";
        camObj->transform()->SetPosition({0, 0, -10});
        camera = camObj->AddComponent<eng::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 8;

        eng::SceneObject* services = engine->scene().CreateObject("Services");
        hub = services->AddComponent<Zelto::HyperCasual::SystemService>();
        sound = services->AddComponent<Zelto::SoundManager>();
        hub->soundManager = sound;

        levelRoot = engine->scene().CreateObject("LevelRoot");
        driver = engine->scene().CreateObject("LevelDriver")->AddComponent<LevelDriver>();
        InitializeData();
    }

    ~GameWorld() override {
        Data::Reset();
        engine.reset();
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // Data from the save file in the data folder (as start-up does), wired to this world.
    void InitializeData() {
        Data::Initialize(*engine);
        Data::game->mainCamera = camera;
        Data::game->system = hub;
    }

    // Writes a content file (replacing the link to the game's own, if any).
    void WriteContent(const std::string& file, const std::string& text) {
        fs::path p = contentDir / file;
        fs::create_directories(p.parent_path());
        fs::remove(p);
        std::ofstream(p) << text;
    }
    void RemoveContent(const std::string& file) { fs::remove_all(contentDir / file); }

    // Clones a level template under the level root, makes it `Data.level` and takes the first step
    // of its start routine, as the level loop does in the frame the level is built.
    Level* BuildLevel(std::string_view path = "TestLevels/Rig") {
        auto* obj = ResourcesUtil::Instantiate<eng::SceneObject>(*engine, path, levelRoot);
        if (!obj) return nullptr;
        Level* level = obj->GetComponent<Level>();
        Data::level = level;
        if (level) {
            driver->routine = std::make_unique<ManualCoroutine>(level->CoStartLevel(), true);
            driver->running = true;
        }
        return level;
    }
    bool LevelRunning() const { return driver->running; }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Frames until `done` holds (at most `limit`); the number of frames run, or -1.
    template <class F>
    int FramesUntil(F done, int limit = 600) {
        for (int i = 1; i <= limit; ++i) {
            engine->Frame();
            if (done()) return i;
        }
        return -1;
    }

    // --- Pointer: the platform position goes through the input system, the level's pointer flags are
    // set for exactly one frame as the input manager sets them.
    eng::Vector2 ScreenOf(eng::Vector2 world) const {
        eng::Vector3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    void Press(eng::Vector2 world) {
        input->PushPointerDown(ScreenOf(world));
        Data::input.justPointerDown = true;
        Data::input.pointerDown = true;
        engine->Frame();
        Data::input.justPointerDown = false;
    }
    void Drag(eng::Vector2 world) {
        input->PushPointerMove(ScreenOf(world));
        engine->Frame();
    }
    void Release() {
        input->PushPointerUp(input->pointerPosition());
        Data::input.pointerDown = false;
        Data::input.justPointerUp = true;
        engine->Frame();
        Data::input.justPointerUp = false;
    }

    // --- Bodies and zones under the level (removed with it).
    eng::SceneObject* Object(const std::string& name, eng::Vector2 pos, int layer = 0) {
        eng::SceneObject* parent = Data::level ? Data::level->sceneObject() : nullptr;
        eng::SceneObject* o = engine->scene().CreateObject(name, parent);
        o->layer = layer;
        o->transform()->SetPosition({pos.x, pos.y, 0});
        return o;
    }
    // A dynamic box that floats (no gravity), so only the test moves it.
    eng::Rigidbody2D* Body(const std::string& name, eng::Vector2 pos, int layer = 0, eng::Vector2 size = {1, 1}) {
        eng::SceneObject* o = Object(name, pos, layer);
        auto* rb = o->AddComponent<eng::Rigidbody2D>();
        rb->gravityScale = 0.0f;
        o->AddComponent<eng::BoxCollider2D>()->size = size;
        return rb;
    }
    // A static trigger box.
    eng::SceneObject* Trigger(const std::string& name, eng::Vector2 pos, eng::Vector2 size = {2, 2}) {
        eng::SceneObject* o = Object(name, pos);
        auto* box = o->AddComponent<eng::BoxCollider2D>();
        box->size = size;
        box->isTrigger = true;
        return o;
    }
    static void MoveTo(eng::Rigidbody2D* body, eng::Vector2 pos) {
        body->transform()->SetPosition({pos.x, pos.y, 0});
        body->SetVelocity({0, 0});
    }

    // Whether a sound effect of that name is playing or waiting to play.
    bool SePlaying(std::string_view name) const {
        for (auto& ch : sound->seChannels) {
            auto clip = ch->ClipName();
            if (ch->Busy() && clip && *clip == name) return true;
        }
        return false;
    }

    // The save file as it is on disk ("" when there is none).
    std::string SaveText() const {
        std::ifstream in(dataDir / UserData::_path);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path SaveFile() const { return dataDir / UserData::_path; }
    void WriteSave(const std::string& text) {
        fs::create_directories(SaveFile().parent_path());
        std::ofstream(SaveFile()) << text;
    }

    fs::path root, dataDir, contentDir;
    std::unique_ptr<eng::Engine> engine;
    eng::InputState* input = nullptr;
    eng::Camera* camera = nullptr;
    Zelto::HyperCasual::SystemService* hub = nullptr;
    Zelto::SoundManager* sound = nullptr;
    eng::SceneObject* levelRoot = nullptr;
    LevelDriver* driver = nullptr;

private:
    // The game's content with the test levels and lists beside it. Content may not link out of
    // its folder, so files are hard-linked where the file system allows and copied otherwise.
    static void Mirror(const fs::path& from, const fs::path& to) {
        std::error_code ec;
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
        if (ec) fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    void LinkContent() {
        const fs::path game = fs::path(SH_TEST_DATA_DIR) / ".." / ".." / "content";
        const fs::path tests = fs::path(SH_TEST_DATA_DIR) / "level";
        fs::create_directories(contentDir / "LevelList");
        for (auto& e : fs::directory_iterator(game)) {
            std::string name = e.path().filename().string();
            if (name == "LevelList") continue;
            Mirror(e.path(), contentDir / name);
        }
        for (const fs::path& lists : {game / "LevelList", tests / "LevelList"})
            for (auto& e : fs::directory_iterator(lists)) Mirror(e.path(), contentDir / "LevelList" / e.path().filename());
        Mirror(tests / "Levels", contentDir / "TestLevels");
    }
};

}  // namespace leveltest
