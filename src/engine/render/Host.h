// eng::Host: the program's link to the platform through SDL2 — SDL start-up, the window (a real,
// resizable portrait window with mouse, touch and keys) or the headless target (SDL's software
// renderer drawing into memory), and the event pump of the CollectEvents phase.
//
// Use:   eng::HostOptions ho;  ho.headless = ...;  ho.width = 540;  ho.height = 960;
//        eng::Host& host = eng::Host::Create(engine, ho);   // adds InputState and RenderSystem
//        ... engine.Frame() until done ...
//        host.Finish(error);   // writes a "last frame" screenshot if one was asked for
//
// A window that cannot be opened (no display) falls back to headless with a one-line notice.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

class InputState;
class RenderSystem;

struct HostOptions {
    bool headless = false;  // no window: draw into memory
    bool noRender = false;  // draw nothing at all (implies headless)
    int width = 540;        // window or headless target size in pixels
    int height = 960;
    float dpi = 0.0f;       // reported dpi where the display gives none (when no Platform system
                            // decides it); 0: the platform's fallback
    std::string title = "Spring Hand";
    bool vsync = true;      // window mode only
    std::string screenshotFile;   // a PNG of frame `screenshotFrame` is written here
    int64_t screenshotFrame = -1; // frame number (the first frame is 1); negative: the last frame
};

class Host final : public EngineSystem {
public:
    // Builds the host on `engine`: InputState (if the engine has none yet), the Host itself and the
    // RenderSystem. Returns the engine-owned host.
    static Host& Create(Engine& engine, const HostOptions& options);

    Host(Engine& engine, const HostOptions& options);
    ~Host() override;
    // Runs first so the input system sees this frame's events.
    int Order() const override { return -1100; }
    void CollectEvents() override;

    bool headless() const { return _window == nullptr; }
    bool drawing() const { return _renderer != nullptr; }
    SDL_Renderer* renderer() const { return _renderer; }
    // Pixel size of the output (the window's drawable area or the headless target).
    int outputWidth() const;
    int outputHeight() const;
    float dpi() const { return _dpi; }
    // Why the window was not opened, when it fell back to headless ("" otherwise).
    const std::string& fallbackReason() const { return _fallbackReason; }

    // End of the run: writes the last frame's screenshot when one was asked for without a frame
    // number. False and `error` (naming the file) when it cannot be written.
    bool Finish(std::string& error);

private:
    void OpenWindow();
    void OpenHeadless();
    void PumpEvents(InputState& input);
    void SyncScreen(InputState& input);

    Engine& _engine;
    HostOptions _options;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;  // headless target
    bool _videoInit = false;
    float _hostDpi = 0.0f;  // the display's own dpi; 0 when it gives none (always, headless)
    float _dpi = 0.0f;      // the dpi reported
    std::string _fallbackReason;
    bool _screenshotDone = false;
    bool _loadersRegistered = false;
};

}  // namespace eng
