/*
 * Opens the window with its SDL renderer, or a renderer over a plain memory surface when there is
 * no window, and stands between SDL and the engine's systems. Create wires the systems together;
 * CollectEvents then opens a frame by pacing, waiting out pauses, feeding input and drawing the
 * bars, and EndOfFrame looks at the Escape that is left over. Both mouse mapping and drawing go
 * through _viewport, the picture's box in the output, so it is refreshed before pointer events are
 * translated. Pauses are bits in _pauseReasons: event handlers only set or clear them, and the
 * waiting happens in one place. Finish comes last, storing the window's place and writing the
 * screenshot.
 */
#include "engine/render/Host.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderResources.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Font.h"

namespace eng {

namespace {

// Steady rather than wall-clock time, so a changed system clock can neither stall the pacing nor
// stretch the quit question. The starting point is arbitrary: only differences mean anything.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// How long a first Escape stays armed, and so how long its sign is shown.
constexpr double kQuitAskSeconds = 3.0;
constexpr int kMinWindowShort = 180;  // the HUD and the settings window stay usable above this
// Width and height must both be stored for any of the four to be used; a missing position reads as
// -1.
constexpr const char* kPrefX = "springhand.window.x";
constexpr const char* kPrefY = "springhand.window.y";
constexpr const char* kPrefW = "springhand.window.w";
constexpr const char* kPrefH = "springhand.window.h";

// The window icon: the game's hand (a white disc) holding a ball on its line, on the sky.
SDL_Surface* DrawIcon() {
    // Each shape is a signed distance turned into coverage and mixed over the colour so far, so
    // the order of the blocks below is the painting order. The caller owns the returned surface.
    const int n = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, n, n, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    auto* px = static_cast<uint8_t*>(s->pixels);
    // The edge is one pixel wide: d = -0.5 or less gives 1, d = 0 gives 0.5, and 0.5 or more gives
    // 0.
    auto cover = [](float d) { return std::clamp(0.5f - d, 0.0f, 1.0f); };  // signed distance to coverage
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float fx = x + 0.5f, fy = y + 0.5f;
            // Rounded square of sky, lighter at the top.
            float qx = std::max(std::fabs(fx - 32) - 22.0f, 0.0f), qy = std::max(std::fabs(fy - 32) - 22.0f, 0.0f);
            // The straight part reaches 22 from the centre and the corner radius adds 9: 31 of 32,
            // which leaves a pixel of margin. Only this shape sets alpha; the line, ball and hand
            // change colour alone.
            float a = cover(std::sqrt(qx * qx + qy * qy) - 9.0f);
            float t = fy / n;
            float r = 0.45f + 0.25f * (1 - t), g = 0.70f + 0.18f * (1 - t), b = 0.95f;
            // The line from the hand to the ball.
            float lx = 44 - 22, ly = 44 - 20, len = std::sqrt(lx * lx + ly * ly);
            // How far along the line the nearest point lies: 0 at the hand (22, 20), 1 at the ball
            // (44, 44). The clamp stops the line at its ends and rounds them; the 2 taken off
            // below makes it 4 pixels thick.
            float u = std::clamp(((fx - 22) * lx + (fy - 20) * ly) / (len * len), 0.0f, 1.0f);
            float dl = std::hypot(fx - (22 + u * lx), fy - (20 + u * ly)) - 2.0f;
            float c = cover(dl);
            r += (0.25f - r) * c; g += (0.30f - g) * c; b += (0.40f - b) * c;
            // The candy (pink) and the hand (white with a dark rim), as in the first level.
            float db = std::hypot(fx - 44, fy - 44) - 11.0f;
            c = cover(db);
            r += (1.0f - r) * c; g += (0.43f - g) * c; b += (0.62f - b) * c;
            float dh = std::hypot(fx - 22, fy - 20) - 9.0f;
            c = cover(dh - 0.0f);
            r += (0.2f - r) * c; g += (0.25f - g) * c; b += (0.35f - b) * c;
            // Adding 2 to the distance shrinks the disc from radius 9 to 7, so 2 pixels of the
            // dark disc stay visible as the rim.
            c = cover(dh + 2.0f);
            r += (1.0f - r) * c; g += (1.0f - g) * c; b += (1.0f - b) * c;
            // Rows are stepped by pitch, which may be more than 64 * 4. RGBA32 means the bytes lie
            // as R, G, B, A on any byte order, so the four writes below hold everywhere.
            uint8_t* p = px + y * s->pitch + x * 4;
            // Adding 0.5 rounds to nearest; a full 1.0 becomes 255.5 and is cut to 255, so it
            // cannot wrap.
            p[0] = static_cast<uint8_t>(r * 255 + 0.5f);
            p[1] = static_cast<uint8_t>(g * 255 + 0.5f);
            p[2] = static_cast<uint8_t>(b * 255 + 0.5f);
            p[3] = static_cast<uint8_t>(a * 255 + 0.5f);
        }
    }
    SDL_UnlockSurface(s);
    return s;
}

// The OpenGL renderer's name, or "" when the renderer is not OpenGL.
std::string GlRendererName(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    // Comparing six characters also lets "opengles" and "opengles2" through.
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time, so nothing here links against OpenGL. The answer is that of the
    // current context, so this must run right after the renderer is created.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}


// Letters, digits and F-keys are mapped by offset (SDLK_c is A + 2), which needs KeyCode to keep
// each of those runs unbroken and in the same order. Keys with no counterpart become None.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN: case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_HOME: return KeyCode::Home;
        case SDLK_END: return KeyCode::End;
        case SDLK_LSHIFT: return KeyCode::LeftShift;
        case SDLK_RSHIFT: return KeyCode::RightShift;
        case SDLK_LCTRL: return KeyCode::LeftControl;
        case SDLK_RCTRL: return KeyCode::RightControl;
        case SDLK_LALT: return KeyCode::LeftAlt;
        case SDLK_RALT: return KeyCode::RightAlt;
        default: return KeyCode::None;
    }
}

// 0 stands for a button the game has no id for; PumpEvents drops those.
int MouseId(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return kMouseLeft;
        case SDL_BUTTON_RIGHT: return kMouseRight;
        case SDL_BUTTON_MIDDLE: return kMouseMiddle;
        default: return 0;
    }
}

}  // namespace

// A line of text drawn once into a texture for the pause and quit overlays.
struct Host::OverlayText {
    // Belongs to the renderer that made it, so it has to be destroyed before that renderer.
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0, size = 0;
    ~OverlayText() {
        if (texture) SDL_DestroyTexture(texture);
    }
    // Redraws only when the pixel size changes. The text itself is not compared, so one
    // OverlayText must keep to one text. After a failure the texture stays null, and the next call
    // tries again; w and h count only while there is a texture.
    void Ensure(SDL_Renderer* r, Resources* resources, const char* text, int pixelSize) {
        if (texture && size == pixelSize) return;
        if (texture) SDL_DestroyTexture(texture);
        texture = nullptr;
        size = pixelSize;
        std::shared_ptr<Font> font = resources ? Font::Load(resources, Font::kDefaultPath) : nullptr;
        TTF_Font* face = font ? font->Face(pixelSize) : nullptr;
        if (!face) return;
        SDL_Surface* s = TTF_RenderUTF8_Blended(face, text, SDL_Color{255, 255, 255, 255});
        if (!s) return;
        texture = SDL_CreateTextureFromSurface(r, s);
        w = s->w;
        h = s->h;
        SDL_FreeSurface(s);
    }
};

// The largest box of the given aspect inside the output, centred. For 1000x1000 and 9:16, 16000 >
// 9000 makes the height 1000 and the width (9000 + 8) / 16 = 563, at x = 218. Sizes below 1 are
// raised to 1, and an aspect that is not positive fills the whole output.
PixelRect Host::FitAspect(int outW, int outH, int aspectW, int aspectH) {
    outW = std::max(1, outW);
    outH = std::max(1, outH);
    if (aspectW <= 0 || aspectH <= 0) return {0, 0, outW, outH};
    PixelRect r;
    // Integer cross-multiplication: a window of exactly the aspect gets no bar at all.
    if (static_cast<int64_t>(outW) * aspectH > static_cast<int64_t>(outH) * aspectW) {
        r.h = outH;
        // Adding half the divisor rounds to nearest, and the 64-bit product cannot overflow. At
        // least one pixel is kept, since OutputToScreen divides by this size.
        r.w = std::max(1, static_cast<int>((static_cast<int64_t>(outH) * aspectW + aspectH / 2) / aspectH));
    } else {
        r.w = outW;
        r.h = std::max(1, static_cast<int>((static_cast<int64_t>(outW) * aspectH + aspectW / 2) / aspectW));
    }
    // An odd pixel left over goes to the right or bottom bar.
    r.x = (outW - r.w) / 2;
    r.y = (outH - r.h) / 2;
    return r;
}

// Takes nine tenths of the usable area before fitting, which leaves room around the picture for
// the window's frame. A 1920x1040 area gives 1728x936, and at 9:16 a window of 527x936.
void Host::DefaultWindowSize(int usableW, int usableH, int aspectW, int aspectH, int& w, int& h) {
    PixelRect r = FitAspect(usableW * 9 / 10, usableH * 9 / 10, aspectW, aspectH);
    w = r.w;
    h = r.h;
}

// Shrinks both sides by one factor and never enlarges: 1200x2000 on a usable 1920x1000 has factors
// 1.6 and 0.5, so it becomes 600x1000. Cutting off the fraction keeps the result inside the area.
void Host::FitRememberedWindow(int usableW, int usableH, int& w, int& h) {
    if (usableW <= 0 || usableH <= 0 || (w <= usableW && h <= usableH)) return;
    const double scale = std::min(static_cast<double>(usableW) / w, static_cast<double>(usableH) / h);
    w = std::max(1, static_cast<int>(w * scale));
    h = std::max(1, static_cast<int>(h * scale));
}

// Moves the point into the viewport, scales it to the game's resolution and turns y over, as the
// game counts from the bottom. In a 540x960 viewport at the origin with the same resolution,
// output y 0 becomes 959 and 959 becomes 0. Points on the bars come out beyond the screen's range;
// nothing is clamped.
Vector2 Host::OutputToScreen(float px, float py, const PixelRect& vp, int screenW, int screenH) {
    return Vector2((px - vp.x) * screenW / vp.w, (vp.h - 1 - (py - vp.y)) * screenH / vp.h);
}

Host& Host::Create(Engine& engine, const HostOptions& options) {
    // The order matters: SyncScreen below needs an InputState, and RenderSystem is handed the
    // renderer that the Host's constructor makes.
    if (!InputState::Of(engine)) engine.AddSystem<InputState>(engine);
    Host& host = engine.AddSystem<Host>(engine, options);
    RenderSystem& rs = engine.AddSystem<RenderSystem>(engine, host.renderer());
    // Supersampling multiplies the pixels to fill, which is too dear when the processor draws
    // them.
    if (host._softwareGl) rs.maxSupersample = 1;
    // The pass holds a reference to the host, so the destructor disconnects it before anything
    // else goes.
    if (host._window) host._overlay = rs.AddOverlayPass([&host](RenderContext& ctx) { host.DrawOverlay(ctx); }, 100000);
    // Without Resources yet, CollectEvents registers the loaders later; the flag keeps it from
    // happening twice.
    if (auto* res = engine.GetSystem<Resources>()) {
        RegisterRenderLoaders(*res);
        host._loadersRegistered = true;
    }
    host.SyncScreen(*InputState::Of(engine));  // cameras see the right screen before the first frame
    return host;
}

// With noRender there is neither window nor renderer, and the viewport stays at the asked size. A
// window that cannot be opened is not fatal: the run goes on headless.
Host::Host(Engine& engine, const HostOptions& options) : _engine(engine), _options(options) {
    _options.width = std::max(1, _options.width);
    _options.height = std::max(1, _options.height);
    _viewport = {0, 0, _options.width, _options.height};
    if (_options.noRender) return;
    if (!_options.headless) {
        OpenWindow();
        if (!_window) Log::Warning("[Host] cannot open a window (" + _fallbackReason + "); running headless");
    }
    // Reached by choice or after a failed OpenWindow, which leaves _window null.
    if (!_window) OpenHeadless();
}

// Users go before what they use: the overlay pass before its texts, the textures before their
// renderer, the renderer before the surface or window it draws into, and the video subsystem last.
Host::~Host() {
    _overlay.Disconnect();
    _pauseText.reset();
    _quitText.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    if (_window) SDL_DestroyWindow(_window);
    if (_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Host::OpenWindow() {
    // A touch is a touch, and the mouse is the mouse: neither is echoed as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Losing focus pauses the game; it must not also minimise a fullscreen window.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        _fallbackReason = SDL_GetError();
        return;
    }
    // Set only after a successful start, so the destructor gives back exactly what was taken.
    _videoInit = true;
    int w = _options.width, h = _options.height;
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect usable{0, 0, 0, 0};
    // Only the first display is asked; without its bounds the window keeps the asked size and is
    // not fitted to the screen.
    const bool haveUsable = SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0;
    if (_options.fitScreen && haveUsable) DefaultWindowSize(usable.w, usable.h, kPictureAspectW, kPictureAspectH, w, h);
    PreferencesStore* prefs = nullptr;
    if (Platform* p = _engine.GetSystem<Platform>()) prefs = &p->prefs();
    if (_options.fitScreen && _options.rememberWindow && prefs && prefs->HasKey(kPrefW) && prefs->HasKey(kPrefH)) {
        int kw = prefs->GetInt(kPrefW), kh = prefs->GetInt(kPrefH);
        int kx = prefs->GetInt(kPrefX, -1), ky = prefs->GetInt(kPrefY, -1);
        // A stored size out of range is ignored together with its position, and the default
        // stands.
        if (kw >= kMinWindowShort && kh >= kMinWindowShort && kw <= 16384 && kh <= 16384) {
            w = kw;
            h = kh;
            if (haveUsable) FitRememberedWindow(usable.w, usable.h, w, h);
            // Only where the title bar is still on the usable screen (a screen may have gone).
            if (haveUsable && kx >= usable.x && ky >= usable.y && kx + 64 <= usable.x + usable.w &&
                ky + 32 <= usable.y + usable.h) {
                // At least 64x32 from the window's corner must fit: on an area 1920 wide from 0, x
                // may be up to 1856. Otherwise the remembered size is kept and the window is
                // centred.
                x = kx;
                y = ky;
            }
        }
    }
    // With ALLOW_HIGHDPI the output can have more pixels than the window has points, so mouse
    // positions need scaling in PumpEvents.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (_options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::string title = _options.title;
    if (title.empty()) {
        Platform* p = _engine.GetSystem<Platform>();
        title = p ? p->info().productName : PlatformInfo::kProductName;
    }
    _window = SDL_CreateWindow(title.c_str(), x, y, w, h, flags);
    if (!_window) {
        _fallbackReason = SDL_GetError();
        return;
    }
    // SDL centres the window without counting its frame. A remembered position is left as it is.
    _centreWithFrame = haveUsable && x == SDL_WINDOWPOS_CENTERED && !_options.fullscreen;
    _usable = {usable.x, usable.y, usable.w, usable.h};
    CreateRenderer();
    if (!_renderer) {
        // The message is read before the window is destroyed, as later SDL calls may replace it.
        // Clearing _window keeps the rule that an open window has a renderer, and lets the
        // constructor fall back to headless.
        _fallbackReason = SDL_GetError();
        SDL_DestroyWindow(_window);
        _window = nullptr;
        return;
    }
    // Set after the renderer, which may have made the window anew without it. The shorter side
    // keeps room for the HUD. The window's shape is free: the picture is boxed in it at any shape,
    // and an aspect lock would let the window manager grow a widened window off the screen.
    SDL_SetWindowMinimumSize(_window, kMinWindowShort, kMinWindowShort * kPictureAspectH / kPictureAspectW);
    SetIcon();
    float ddpi = 0;
    // When the display reports no dpi, _hostDpi is left alone and SyncScreen picks a substitute.
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0) _hostDpi = ddpi;
    SDL_GetWindowPosition(_window, &_keptX, &_keptY);
    SDL_GetWindowSize(_window, &_keptW, &_keptH);
    UpdateViewport();
    // Turns on the SDL_TEXTINPUT events that PumpEvents passes on as typed text.
    SDL_StartTextInput();
}

// Tries an accelerated renderer first and SDL's software one after it. On failure _renderer stays
// null, and OpenWindow gives the window up.
void Host::CreateRenderer() {
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (_options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    _renderer = SDL_CreateRenderer(_window, -1, flags);
    if (_renderer) {
        // A software OpenGL (Mesa's llvmpipe or softpipe) spreads every pixel over many threads and
        // costs more than SDL's own software renderer for the same picture: use that instead.
        std::string gl = GlRendererName(_renderer);
        if (gl.find("llvmpipe") != std::string::npos || gl.find("softpipe") != std::string::npos ||
            gl.find("Software Rasterizer") != std::string::npos) {
            // The old renderer must go first, since a window can have only one.
            SDL_DestroyRenderer(_renderer);
            _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
            if (_renderer) {
                _softwareGl = true;
                Log::Info("[Host] OpenGL is a software one (" + gl + "): drawing with SDL's software renderer");
                return;
            }
        }
    }
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (_renderer) {
        SDL_RendererInfo info{};
        // The flag therefore means any software drawing in the window, not just a software OpenGL;
        // Create reads it to turn supersampling off.
        if (SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) _softwareGl = true;
    }
}

void Host::SetIcon() {
    if (SDL_Surface* icon = DrawIcon()) {
        SDL_SetWindowIcon(_window, icon);
        // SDL keeps its own copy of the icon, so ours can go at once.
        SDL_FreeSurface(icon);
    }
}

void Host::OpenHeadless() {
    // The software renderer draws straight into this surface: no display, and pixels to read back.
    _surface = SDL_CreateRGBSurfaceWithFormat(0, _options.width, _options.height, 32, SDL_PIXELFORMAT_ARGB8888);
    // The renderer draws into the surface without owning it, so the surface has to live longer.
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) Log::Error(std::string("[Host] cannot create the headless renderer: ") + SDL_GetError());
}

// In pixels, not window points. Without a renderer this is the asked width.
int Host::outputWidth() const {
    int w = _options.width, h = 0;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
    return w;
}

int Host::outputHeight() const {
    int w = 0, h = _options.height;
    if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
    return h;
}

void Host::UpdateViewport() {
    if (!_window || !_renderer) {
        // Headless, the picture takes the whole surface with no bars, so a screenshot has the size
        // that was asked for.
        _viewport = {0, 0, std::max(1, outputWidth()), std::max(1, outputHeight())};
        return;
    }
    _viewport = FitAspect(outputWidth(), outputHeight(), kPictureAspectW, kPictureAspectH);
}

void Host::SyncScreen(InputState& input) {
    // Needs an up-to-date _viewport, so call UpdateViewport first after a resize. Platform hears
    // the physical size, while the input gets the chosen resolution, or the viewport's size when
    // none is chosen.
    ScreenInfo s;
    auto* rs = RenderSystem::Of(_engine);
    // The physical screen is the viewport; the game's screen is the resolution chosen for it.
    s.width = rs && rs->resolutionWidth() > 0 ? rs->resolutionWidth() : _viewport.w;
    s.height = rs && rs->resolutionHeight() > 0 ? rs->resolutionHeight() : _viewport.h;
    // The platform facts decide the dpi (the display's, else --dpi, else their fallback).
    if (Platform* p = _engine.GetSystem<Platform>()) {
        p->info().SetScreen(_viewport.w, _viewport.h, _hostDpi);
        s.dpi = p->info().Dpi();
    } else {
        s.dpi = _hostDpi > 0 ? _hostDpi : (_options.dpi > 0 ? _options.dpi : PlatformInfo::kFallbackDpi);
    }
    _dpi = s.dpi;
    input.SetScreen(s);
}

// _nextFrame is the time the next frame is due. It moves on by whole periods instead of being
// counted from now, so a sleep that runs a little long is made up by the next frame and the
// average rate holds.
void Host::Pace() {
    const int target = _engine.time.targetFrameRate;
    if (!_window || target <= 0) return;
    const double period = 1.0 / target;
    double now = SteadySeconds();
    // More than a period late, the schedule restarts from now instead of rushing out frames to
    // catch up. At 60 a second, due at 10.000 and arriving at 10.030, the next is due at about
    // 10.047; arriving at 10.005 it stays at about 10.017.
    if (_nextFrame < 0 || now > _nextFrame + period) _nextFrame = now;  // first frame, or fell behind
    else if (now < _nextFrame) std::this_thread::sleep_for(std::chrono::duration<double>(_nextFrame - now));
    _nextFrame += period;
}

// Opens the frame. The order counts: waiting comes before the pump, so input is fresh after a
// pause, and the bars come after it, so they fit the new window size.
void Host::CollectEvents() {
    // Resources may be added after the host; textures, materials and meshes load either way.
    if (!_loadersRegistered) {
        if (auto* res = _engine.GetSystem<Resources>()) {
            RegisterRenderLoaders(*res);
            _loadersRegistered = true;
        }
    }
    Pace();
    // A visible pause began last frame (its overlay is on screen now): from here, wait.
    if (_window && paused()) WaitWhilePaused();
    InputState* input = InputState::Of(_engine);
    if (input) {
        if (_window) PumpEvents(*input);
        else SyncScreen(*input);
        // A hidden window has no pause sign to show first, so the wait starts in this very frame.
        if (_window && (_pauseReasons & kPauseHidden)) WaitWhilePaused();
    }
    // Also leaves the renderer's viewport set to the picture, so it is needed even when there are
    // no bars.
    if (_window) DrawBars();
    auto* rs = RenderSystem::Of(_engine);
    if (rs && rs->drawing() && !_options.screenshotFile.empty()) {
        // Zero or more names one frame to save; a negative number means the last frame, which
        // Finish writes.
        if (_options.screenshotFrame >= 0) {
            if (_engine.frameCount() == _options.screenshotFrame) rs->RequestScreenshot(_options.screenshotFile);
        } else if (_window) {
            rs->RequestCapture();  // the window's last frame is gone after present: keep a copy
        }
    }
}

void Host::EndOfFrame() {
    if (!_window) return;
    InputState* input = InputState::Of(_engine);
    // Escape the game did not use for itself asks first; the second one within the time quits.
    if (input && input->GetKeyDown(KeyCode::Escape)) {
        if (askingToQuit()) {
            Log::Info("[Host] quit with Escape");
            _engine.Quit();
        } else {
            // An Escape at 10 s asks until 13 s: another at 12.5 s quits, one at 13.2 s only asks
            // again.
            _quitAskUntil = SteadySeconds() + kQuitAskSeconds;
        }
    }
}

bool Host::askingToQuit() const { return _quitAskUntil > 0 && SteadySeconds() < _quitAskUntil; }

// SDL's desktop-fullscreen value contains the bit of plain fullscreen as well, so the whole mask
// is compared, not just tested for non-zero.
bool Host::fullscreen() const {
    return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void Host::SetFullscreen(bool on) {
    // The state is read from the window each time, not kept in a field, so it stays right even
    // when a change fails.
    if (!_window || on == fullscreen()) return;
    if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("[Host] cannot change fullscreen: ") + SDL_GetError());
}

// Only marks the pause; the wait starts at the next CollectEvents, once a frame with the pause
// sign has been drawn.
void Host::SetUserPause(bool on) { SetPauseReason(kPauseUser, on); }

// Reasons are separate bits, so clearing one leaves the others: getting the focus back does not
// end a pause made with P.
void Host::SetPauseReason(unsigned reason, bool on) {
    _pauseReasons = on ? (_pauseReasons | reason) : (_pauseReasons & ~reason);
}

// Blocks the main loop until no reason is left, or a quit or stop is asked for. It may also return
// while still paused and be entered again next frame; _pauseBroadcast carries over, so the scene
// hears of a pause once.
void Host::WaitWhilePaused() {
    if (!_pauseBroadcast) {
        const char* why = (_pauseReasons & kPauseHidden) ? "window hidden" : (_pauseReasons & kPauseUser) ? "P" : "focus lost";
        Log::Info(std::string("[Host] paused (") + why + ")");
        _pauseBroadcast = true;
        _engine.scene().BroadcastApplicationPause(true);
    }
    // Stores a moved or resized window now, without waiting for Finish.
    RememberWindow();
    InputState* input = InputState::Of(_engine);
    const bool wasHidden = (_pauseReasons & kPauseHidden) != 0;
    SDL_Event e;
    while (paused() && !_engine.quitRequested() && !(_options.stopRequested && _options.stopRequested())) {
        // Shown again but still paused (say, without focus): one frame shows the pause sign, and the
        // wait goes on at the next frame.
        if (wasHidden && !(_pauseReasons & kPauseHidden)) break;
        // Waking at least every 250 ms lets the loop check stopRequested, which sends no event of
        // its own.
        if (!SDL_WaitEventTimeout(&e, 250)) continue;
        switch (e.type) {
            case SDL_QUIT: _engine.Quit(); break;
            case SDL_WINDOWEVENT: HandleWindowEvent(e); break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) {
                    // Leaves the switch before the resume below, so F11 changes the window without
                    // ending the pause.
                    SetFullscreen(!fullscreen());
                    break;
                }
                // Any other key goes on; Escape then asks to quit as it would unpaused.
                if (e.key.keysym.sym == SDLK_ESCAPE && input) input->PushKeyDown(KeyCode::Escape);
                // Hidden is left out on purpose: a key cannot make the window visible, only window
                // events clear that reason.
                SetPauseReason(kPauseUser | kPauseFocus, false);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_FINGERDOWN:
                // The press that resumes is taken by the pause; it grabs nothing.
                SetPauseReason(kPauseUser | kPauseFocus, false);
                break;
            default: break;
        }
    }
    // Still paused, so the scene is not told to resume. The timers restart all the same, or the
    // single frame drawn now would count the whole wait as its length.
    if (paused() && !_engine.quitRequested()) {
        _engine.RestartFrameTimer();
        _nextFrame = -1.0;
        return;
    }
    Log::Info("[Host] resumed");
    // A quit during the pause comes through here too, so the scene gets the end that matches the
    // pause it was told of.
    _pauseBroadcast = false;
    _engine.scene().BroadcastApplicationPause(false);
    // The paused time is not a frame's time; pacing starts afresh too.
    _engine.RestartFrameTimer();
    _nextFrame = -1.0;
}

void Host::CentreWithFrame() {
    // The frame is known once the window manager has framed the window: centre the whole of it,
    // so the title bar does not push the bottom of the picture off the screen.
    int top = 0, left = 0, bottom = 0, right = 0;
    // No frame reported yet: _centreWithFrame stays set and the next window event tries again.
    if (SDL_GetWindowBordersSize(_window, &top, &left, &bottom, &right) != 0 || top + bottom + left + right == 0) return;
    // Done once only; later moves by the user must not be undone.
    _centreWithFrame = false;
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    // The position is that of the window's inside, so the left and top borders are added back.
    // With a usable 1920x1040 at the origin, a 527x936 window and a 30-pixel title bar alone, x =
    // 696 and y = 37 + 30 = 67. The max keeps the title bar on screen when the window is too tall.
    SDL_SetWindowPosition(_window, _usable.x + std::max(0, (_usable.w - w - left - right) / 2) + left,
                          _usable.y + std::max(0, (_usable.h - h - top - bottom) / 2) + top);
}

// Runs both from the normal pump and from the paused wait, so it only records state and leaves
// waiting and drawing to others.
void Host::HandleWindowEvent(const SDL_Event& e) {
    if (_centreWithFrame) CentreWithFrame();
    switch (e.window.event) {
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED: SetPauseReason(kPauseHidden, true); break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_EXPOSED: SetPauseReason(kPauseHidden, false); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            if (_options.pauseOnFocusLoss) SetPauseReason(kPauseFocus, true);
            break;
        // Cleared whatever pauseOnFocusLoss says; with no such reason set this does nothing.
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetPauseReason(kPauseFocus, false); break;
        case SDL_WINDOWEVENT_MOVED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // Fullscreen sizes are not kept, so the next start gets the size the window had
            // before.
            if (!fullscreen()) {
                SDL_GetWindowPosition(_window, &_keptX, &_keptY);
                SDL_GetWindowSize(_window, &_keptW, &_keptH);
                _windowDirty = true;
            }
            break;
        default: break;
    }
}

// Cheap to call often: it writes only after a move or resize. Without a Platform the dirty mark
// stays, so a later call can still save.
void Host::RememberWindow() {
    if (!_window || !_options.rememberWindow || !_windowDirty) return;
    Platform* p = _engine.GetSystem<Platform>();
    if (!p) return;
    _windowDirty = false;
    PreferencesStore& prefs = p->prefs();
    prefs.SetInt(kPrefX, _keptX);
    prefs.SetInt(kPrefY, _keptY);
    prefs.SetInt(kPrefW, _keptW);
    prefs.SetInt(kPrefH, _keptH);
    prefs.Flush();
}

void Host::PumpEvents(InputState& input) {
    // Window events first: a resize or pause in this batch applies to the pointer events with it.
    std::vector<SDL_Event> events;
    SDL_Event e;
    // Every event is kept for the second pass; window events are used up here and fall to its
    // default case.
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_WINDOWEVENT) HandleWindowEvent(e);
        events.push_back(e);
    }
    const PixelRect before = _viewport;
    UpdateViewport();
    SyncScreen(input);
    if (_viewport.w != before.w || _viewport.h != before.h) {
        Log::Info("[Host] screen " + std::to_string(_viewport.w) + "x" + std::to_string(_viewport.h) + " in a " +
                  std::to_string(outputWidth()) + "x" + std::to_string(outputHeight()) + " window");
        // Listeners may choose another resolution for the new size, which is why the screen is
        // synced both before the signal and after it.
        _physicalScreenChanged();
        SyncScreen(input);  // the resolution chosen for the new size
    }

    // Taken after the syncs, so pointer positions use the final resolution.
    const ScreenInfo screen = input.screen();
    int winW = 1, winH = 1;
    SDL_GetWindowSize(_window, &winW, &winH);
    winW = std::max(1, winW);
    winH = std::max(1, winH);
    const float outW = static_cast<float>(std::max(1, outputWidth())), outH = static_cast<float>(std::max(1, outputHeight()));
    // Window points (top-left origin; fewer than pixels on a high-DPI screen) to screen pixels.
    auto mouse = [&](int x, int y) {
        // Points become pixels first: in a window 540 points wide with 1080 pixels of output, x =
        // 270 becomes 540. Without this step clicks would land in the wrong place on dense
        // screens.
        return OutputToScreen(x * outW / winW, y * outH / winH, _viewport, screen.width, screen.height);
    };
    // SDL gives finger positions as fractions of the window, 0 to 1, so they need only the output
    // size.
    auto finger = [&](float x, float y) { return OutputToScreen(x * outW, y * outH, _viewport, screen.width, screen.height); };
    for (const SDL_Event& ev : events) {
        switch (ev.type) {
            case SDL_QUIT: _engine.Quit(); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int id = MouseId(ev.button.button);
                // Mouse events made from touches are skipped even though the hint turns them off,
                // or one tap could count twice.
                if (ev.button.which == SDL_TOUCH_MOUSEID || id == 0) break;
                if (ev.type == SDL_MOUSEBUTTONDOWN) input.PushPointerDown(mouse(ev.button.x, ev.button.y), id);
                else input.PushPointerUp(mouse(ev.button.x, ev.button.y), id);
                break;
            }
            case SDL_MOUSEMOTION:
                if (ev.motion.which != SDL_TOUCH_MOUSEID) input.PushPointerMove(mouse(ev.motion.x, ev.motion.y));
                break;
            case SDL_MOUSEWHEEL: input.PushScroll({ev.wheel.preciseX, ev.wheel.preciseY}); break;
            case SDL_FINGERDOWN: input.PushTouchDown(finger(ev.tfinger.x, ev.tfinger.y), ev.tfinger.fingerId); break;
            case SDL_FINGERMOTION: input.PushTouchMove(finger(ev.tfinger.x, ev.tfinger.y), ev.tfinger.fingerId); break;
            case SDL_FINGERUP: input.PushTouchUp(finger(ev.tfinger.x, ev.tfinger.y), ev.tfinger.fingerId); break;
            case SDL_KEYDOWN:
                // A held key counts as one press; repeated characters still arrive through
                // SDL_TEXTINPUT.
                if (ev.key.repeat) break;
                if (ev.key.keysym.sym == SDLK_F11) SetFullscreen(!fullscreen());
                // Only ever switches the pause on: the press that ends it is taken by
                // WaitWhilePaused. The game still receives this P as a key.
                if (ev.key.keysym.sym == SDLK_p) SetUserPause(true);
                input.PushKeyDown(MapKey(ev.key.keysym.sym));
                break;
            case SDL_KEYUP: input.PushKeyUp(MapKey(ev.key.keysym.sym)); break;
            case SDL_TEXTINPUT: input.PushText(ev.text.text); break;
            case SDL_APP_WILLENTERBACKGROUND: SetPauseReason(kPauseHidden, true); break;
            case SDL_APP_DIDENTERFOREGROUND: SetPauseReason(kPauseHidden, false); break;
            default: break;
        }
    }
}

void Host::DrawBars() {
    if (!_renderer) return;
    const int outW = outputWidth(), outH = outputHeight();
    // Goes back to the whole window, as the picture's viewport from the last frame would shift and
    // clip the bars.
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_RenderSetViewport(_renderer, nullptr);
    if (_viewport.x > 0 || _viewport.y > 0 || _viewport.w < outW || _viewport.h < outH) {
        // The bars continue the sky: its colours at the heights they sit beside.
        Color top{0.19f, 0.30f, 0.47f, 1.0f}, middle = top, bottom = top;
        auto* rs = RenderSystem::Of(_engine);
        if (rs && rs->skybox) {
            // Bottom is settled before top, because each falls back on the other: bottom on the
            // sky's single colour or else the default still held in top, and top on the bottom
            // just found.
            bottom = rs->skybox->GetColor("_BottomColor", rs->skybox->GetColor("_Color", top));
            top = rs->skybox->GetColor("_TopColor", bottom);
            middle = rs->skybox->HasColor("_MiddleColor") ? rs->skybox->GetColor("_MiddleColor") : Color::Lerp(top, bottom, 0.5f);
        } else if (Camera* cam = Camera::Main(_engine.scene())) {
            top = middle = bottom = cam->backgroundColor;
        }
        // Sky colour at a height from 0 (top) to 1 (bottom), in two halves: 0.25 lies midway
        // between top and middle, 0.75 midway between middle and bottom.
        auto at = [&](float t) { return t < 0.5f ? Color::Lerp(top, middle, t * 2) : Color::Lerp(middle, bottom, t * 2 - 1); };
        auto sdl = [](Color c) { return SDL_Color{c.Byte(0), c.Byte(1), c.Byte(2), 255}; };
        SDL_SetRenderDrawColor(_renderer, top.Byte(0), top.Byte(1), top.Byte(2), 255);
        // Clears everything in the top colour, which already paints a bar above the picture; only
        // side bars or the one below need more.
        SDL_RenderClear(_renderer);
        if (_viewport.x > 0) {
            // Side bars: the sky's gradient over the picture's height.
            std::vector<SDL_Vertex> v;
            std::vector<int> idx;
            const float ys[3] = {0.0f, 0.5f, 1.0f};
            // One pass for each bar: from 0 to the picture's left edge, then from its right edge
            // to the end of the output.
            for (float xs : {0.0f, static_cast<float>(_viewport.x + _viewport.w)}) {
                float xe = xs == 0.0f ? static_cast<float>(_viewport.x) : static_cast<float>(outW);
                // Two stacked quads for each bar, because one quad could blend only two of the
                // three colours.
                for (int i = 0; i < 2; ++i) {
                    // Index of this quad's first corner; its two triangles share the diagonal from
                    // b to b + 2.
                    int b = static_cast<int>(v.size());
                    float y0 = _viewport.y + ys[i] * _viewport.h, y1 = _viewport.y + ys[i + 1] * _viewport.h;
                    SDL_Color c0 = sdl(at(ys[i])), c1 = sdl(at(ys[i + 1]));
                    v.push_back({{xs, y0}, c0, {0, 0}});
                    v.push_back({{xe, y0}, c0, {0, 0}});
                    v.push_back({{xe, y1}, c1, {0, 0}});
                    v.push_back({{xs, y1}, c1, {0, 0}});
                    idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
                }
            }
            SDL_RenderGeometry(_renderer, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
        } else if (_viewport.y + _viewport.h < outH) {
            SDL_Rect below{0, _viewport.y + _viewport.h, outW, outH - _viewport.y - _viewport.h};
            SDL_SetRenderDrawColor(_renderer, bottom.Byte(0), bottom.Byte(1), bottom.Byte(2), 255);
            SDL_RenderFillRect(_renderer, &below);
        }
    }
    SDL_Rect vp{_viewport.x, _viewport.y, _viewport.w, _viewport.h};
    // From here on drawing is placed relative to the picture's corner and clipped to it.
    SDL_RenderSetViewport(_renderer, &vp);
}

void Host::DrawOverlay(RenderContext& ctx) {
    // A hidden pause is not drawn: nobody could see it.
    const bool pause = paused() && !(_pauseReasons & kPauseHidden);
    const bool quit = askingToQuit();
    if (!pause && !quit) return;
    SDL_Renderer* r = ctx.renderer;
    const int w = ctx.width, h = ctx.height;
    const int unit = std::max(1, std::min(w, h) / 24);  // about 22 px on a 540-wide screen
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    if (pause) {
        SDL_SetRenderDrawColor(r, 10, 16, 28, 150);
        // No rectangle means the whole target, so the dimming covers the full picture.
        SDL_RenderFillRect(r, nullptr);
        // Two bars: the pause sign.
        SDL_SetRenderDrawColor(r, 255, 255, 255, 235);
        SDL_Rect a{w / 2 - unit * 2, h / 2 - unit * 3, unit + unit / 3, unit * 4};
        // Mirrors the left bar about the middle: with a unit of 22 each bar is 29 wide, from 44 to
        // 15 to the left and from 15 to 44 to the right.
        SDL_Rect b{w / 2 + unit * 2 - (unit + unit / 3), h / 2 - unit * 3, unit + unit / 3, unit * 4};
        SDL_RenderFillRect(r, &a);
        SDL_RenderFillRect(r, &b);
        // Made on first use, then kept, so the text is not drawn anew every frame.
        if (!_pauseText) _pauseText = std::make_unique<OverlayText>();
        _pauseText->Ensure(r, _engine.GetSystem<Resources>(), "Paused: press P or click to go on", unit);
        if (_pauseText->texture) {
            SDL_Rect t{(w - _pauseText->w) / 2, h / 2 + unit * 2, _pauseText->w, _pauseText->h};
            SDL_RenderCopy(r, _pauseText->texture, nullptr, &t);
        }
    }
    if (quit) {
        if (!_quitText) _quitText = std::make_unique<OverlayText>();
        _quitText->Ensure(r, _engine.GetSystem<Resources>(), "Press Esc again to quit", unit);
        // Without a font the box still appears, 12 units wide, as a wordless sign that Escape was
        // noticed.
        int tw = _quitText->texture ? _quitText->w : unit * 12, th = _quitText->texture ? _quitText->h : unit;
        // Half a unit of room above and below and a whole one at the sides; the box is centred
        // three quarters of the way down.
        SDL_Rect box{(w - tw) / 2 - unit, h - h / 4 - th / 2 - unit / 2, tw + 2 * unit, th + unit};
        SDL_SetRenderDrawColor(r, 20, 28, 44, 215);
        SDL_RenderFillRect(r, &box);
        if (_quitText->texture) {
            SDL_Rect t{(w - tw) / 2, box.y + unit / 2, tw, th};
            SDL_RenderCopy(r, _quitText->texture, nullptr, &t);
        }
    }
}

Status Host::Finish() {
    RememberWindow();
    if (_options.screenshotFile.empty() || _screenshotDone) return Status::Ok();
    // Set before trying, so a failure is reported once and a second call returns Ok.
    _screenshotDone = true;
    auto* rs = RenderSystem::Of(_engine);
    if (!rs || !rs->drawing())
        return Status::Fail("no frame was drawn for the screenshot \"" + _options.screenshotFile + "\"");
    // A chosen frame was to be written while it was drawn, so here only its outcome is reported:
    // written, failed, or never reached.
    if (_options.screenshotFrame >= 0) {
        if (rs->screenshotWritten()) return Status::Ok();
        if (!rs->screenshotStatus().ok()) return rs->screenshotStatus();
        return Status::Fail("frame " + std::to_string(_options.screenshotFrame) + " was never drawn, so \"" +
                            _options.screenshotFile + "\" was not written");
    }
    Image img = LastFrame();
    // Before the first counted frame the surface or capture holds no real picture, so it is not
    // passed off as one.
    if (_engine.frameCount() == 0) img = {};
    return img.SavePng(_options.screenshotFile);
}

// With a window this relies on the capture that CollectEvents asks for each frame, and on a
// RenderSystem being there; headless it reads the surface directly.
Image Host::LastFrame() const {
    auto* rs = RenderSystem::Of(_engine);
    Image img;
    if (_window) {
        img = rs->lastCapture();
        // The capture holds the viewport at its top-left: keep just the picture.
        if (img.width > _viewport.w && img.height >= _viewport.h) {
            // Copied row by row because the capture's rows are longer: for a 540-wide picture in a
            // 960-wide capture, 2160 of each 3840 bytes are kept.
            Image cut;
            cut.width = _viewport.w;
            cut.height = _viewport.h;
            cut.rgba.resize(static_cast<size_t>(cut.width) * cut.height * 4);
            for (int y = 0; y < cut.height; ++y)
                std::memcpy(cut.rgba.data() + static_cast<size_t>(y) * cut.width * 4,
                            img.rgba.data() + static_cast<size_t>(y) * img.width * 4, static_cast<size_t>(cut.width) * 4);
            img = std::move(cut);
        }
    } else if (_surface) {
        // The headless surface still holds the last presented frame.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(_surface, SDL_PIXELFORMAT_RGBA32, 0);
        if (rgba) {
            img.width = rgba->w;
            img.height = rgba->h;
            img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
            // The surface's rows may be padded to its pitch while the image's are packed tight, so
            // the rows are copied one at a time.
            SDL_LockSurface(rgba);
            for (int y = 0; y < rgba->h; ++y)
                std::memcpy(img.rgba.data() + static_cast<size_t>(y) * img.width * 4,
                            static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                            static_cast<size_t>(img.width) * 4);
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
        }
    }
    return img;
}

}  // namespace eng
