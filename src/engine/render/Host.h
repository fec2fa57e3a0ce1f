// eng::Host: the program's link to the platform through SDL2 — SDL start-up, the window (a real,
// resizable portrait window with mouse, touch and keys) or the headless target (SDL's software
// renderer drawing into memory), and the event pump of the CollectEvents phase.
//
// The picture is portrait (9:16) whatever the window's shape (--size gives the window's size only):
// it fills the largest rectangle of that aspect in the window (the viewport), pillarboxed or
// letterboxed, never cut, and the bars beside it show the sky. The viewport's pixel size is the
// physical screen the game is told about (PlatformInfo::SetScreen); when it changes,
// physicalScreenChanged() is raised so the resolution can be chosen again for it. Pointer events
// map through the viewport. In window mode the frame loop is paced to the engine's target frame
// rate (the rest of each frame is slept); while the window is hidden or minimised, paused with P
// or out of focus, the scene gets the application pause and no frame runs: the host only waits for
// window events. Escape asks before quitting (a second Escape within three seconds quits) unless
// the game used it (InputState::UseKeyDown); F11 toggles desktop fullscreen. On a software OpenGL
// (llvmpipe, softpipe) the window draws with SDL's software renderer and the sample count does not
// enlarge the world target (RenderSystem::maxSupersample = 1), so raising it costs no CPU.
//
// Use:   eng::HostOptions ho;  ho.headless = ...;  ho.width = 540;  ho.height = 960;
//        eng::Host& host = eng::Host::Create(engine, ho);   // adds InputState and RenderSystem
//        ... engine.Frame() until done ...
//        host.Finish();        // writes a "last frame" screenshot if one was asked for, and
//                              // remembers the window's size and place (rememberWindow)
//
// A window that cannot be opened (no display) falls back to headless with a one-line notice.
#pragma once
#include <functional>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Result.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector2.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace eng {

struct Image;
class InputState;
class RenderSystem;
struct RenderContext;

struct HostOptions {
    bool headless = false;  // no window: draw into memory
    bool noRender = false;  // draw nothing at all (implies headless)
    int width = 540;        // window or headless target size in pixels
    int height = 960;
    float dpi = 0.0f;       // reported dpi where the display gives none (when no Platform system
                            // decides it); 0: the platform's fallback
    std::string title;      // window title; empty: the platform's product name
    bool vsync = true;      // window mode only
    bool fitScreen = false; // window: open at the remembered size, else the largest 9:16 size
                            // within 90 % of the usable screen
    bool fullscreen = false;       // window: start in desktop fullscreen
    bool rememberWindow = false;   // keep the window's size and position in the preferences
    bool pauseOnFocusLoss = true;  // off in tests that share a display with other windows
    std::string screenshotFile;   // a PNG of frame `screenshotFrame` is written here
    int64_t screenshotFrame = -1; // frame number (the first frame is 1); negative: the last frame
    // Asked while the paused loop waits for window events: true ends the wait (a stop signal).
    std::function<bool()> stopRequested;
};

// A rectangle in output pixels, origin top-left.
struct PixelRect {
    int x = 0, y = 0, w = 1, h = 1;
    bool operator==(const PixelRect&) const = default;
};

class Host final : public EngineSystem {
public:
    // The picture is portrait at this aspect in a window of any shape.
    static constexpr int kPictureAspectW = 9, kPictureAspectH = 16;
    // The largest rectangle of aspect aspectW : aspectH centred in outW x outH.
    static PixelRect FitAspect(int outW, int outH, int aspectW, int aspectH);
    // The window size of aspect aspectW : aspectH that fits 90 % of a usable screen area.
    static void DefaultWindowSize(int usableW, int usableH, int aspectW, int aspectH, int& w, int& h);
    // A remembered window size made to fit a usable screen area (the screen may be smaller now):
    // shrunk to fit, keeping its own aspect; a size that fits is kept as it is.
    static void FitRememberedWindow(int usableW, int usableH, int& w, int& h);
    // An output pixel (top-left origin) as a screen point (bottom-left origin, screenW x screenH
    // shown in `viewport`).
    static Vector2 OutputToScreen(float px, float py, const PixelRect& viewport, int screenW, int screenH);

    // Builds the host on `engine`: InputState (if the engine has none yet), the Host itself and the
    // RenderSystem. Returns the engine-owned host.
    static Host& Create(Engine& engine, const HostOptions& options);

    Host(Engine& engine, const HostOptions& options);
    ~Host() override;
    // Runs first so the input system sees this frame's events.
    int Order() const override { return -1100; }
    void CollectEvents() override;
    void EndOfFrame() override;

    bool headless() const { return _window == nullptr; }
    bool drawing() const { return _renderer != nullptr; }
    SDL_Renderer* renderer() const { return _renderer; }
    // Pixel size of the output (the window's drawable area or the headless target).
    int outputWidth() const;
    int outputHeight() const;
    float dpi() const { return _dpi; }
    // Where the picture is shown in the output (all of it, headless).
    const PixelRect& viewport() const { return _viewport; }
    // Raised in CollectEvents when the viewport's pixel size changed (the platform already knows).
    Signal<>& physicalScreenChanged() { return _physicalScreenChanged; }

    // The window (null headless).
    SDL_Window* window() const { return _window; }
    bool fullscreen() const;
    void SetFullscreen(bool on);
    // Pauses (or resumes) as if P was pressed; the pause begins at the next frame.
    void SetUserPause(bool on);
    bool paused() const { return _pauseReasons != 0; }
    // True when the window draws with SDL's software renderer because OpenGL was a software one.
    bool softwareGl() const { return _softwareGl; }
    // Whether the "press Esc again" question is showing.
    bool askingToQuit() const;
    // Why the window was not opened, when it fell back to headless ("" otherwise).
    const std::string& fallbackReason() const { return _fallbackReason; }

    // End of the run: writes the last frame's screenshot when one was asked for without a frame
    // number. The failure names the file when it cannot be written.
    Status Finish();

private:
    void OpenWindow();
    void OpenHeadless();
    void PumpEvents(InputState& input);
    void SyncScreen(InputState& input);
    void UpdateViewport();
    void Pace();
    void WaitWhilePaused();
    void HandleWindowEvent(const SDL_Event& e);
    void DrawBars();
    void DrawOverlay(RenderContext& ctx);
    void SetIcon();
    void RememberWindow();
    void CreateRenderer();
    void CentreWithFrame();
    // The last presented frame: the window's capture cut to the picture, or the headless surface.
    Image LastFrame() const;

    enum PauseReason : unsigned { kPauseUser = 1, kPauseFocus = 2, kPauseHidden = 4 };
    void SetPauseReason(unsigned reason, bool on);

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
    PixelRect _viewport;
    Signal<> _physicalScreenChanged;
    Connection _overlay;
    bool _softwareGl = false;
    unsigned _pauseReasons = 0;
    bool _pauseBroadcast = false;  // the scene was told about the pause
    double _nextFrame = -1.0;      // pacing deadline, seconds of the steady clock
    double _quitAskUntil = -1.0;
    bool _windowDirty = false;     // size or position changed since it was remembered
    int _keptX = 0, _keptY = 0, _keptW = 0, _keptH = 0;
    bool _centreWithFrame = false;  // not yet centred with the window manager's frame
    PixelRect _usable;              // the usable screen area at start
    struct OverlayText;
    std::unique_ptr<OverlayText> _pauseText, _quitText;
};

}  // namespace eng
