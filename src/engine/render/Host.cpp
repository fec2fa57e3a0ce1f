#include "engine/render/Host.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"
#include "engine/platform/InputState.h"
#include "engine/platform/Platform.h"
#include "engine/render/Image.h"
#include "engine/render/RenderResources.h"
#include "engine/render/RenderSystem.h"

namespace eng {

namespace {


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

int MouseId(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return kMouseLeft;
        case SDL_BUTTON_RIGHT: return kMouseRight;
        case SDL_BUTTON_MIDDLE: return kMouseMiddle;
        default: return 0;
    }
}

}  // namespace

Host& Host::Create(Engine& engine, const HostOptions& options) {
    if (!InputState::Of(engine)) engine.AddSystem<InputState>();
    Host& host = engine.AddSystem<Host>(engine, options);
    engine.AddSystem<RenderSystem>(host.renderer());
    if (auto* res = engine.GetSystem<Resources>()) {
        RegisterRenderLoaders(*res);
        host._loadersRegistered = true;
    }
    host.SyncScreen(*InputState::Of(engine));  // cameras see the right screen before the first frame
    return host;
}

Host::Host(Engine& engine, const HostOptions& options) : _engine(engine), _options(options) {
    _options.width = std::max(1, _options.width);
    _options.height = std::max(1, _options.height);
    if (_options.noRender) return;
    if (!_options.headless) {
        OpenWindow();
        if (!_window) Log::Warning("[Host] cannot open a window (" + _fallbackReason + "); running headless");
    }
    if (!_window) OpenHeadless();
}

Host::~Host() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    if (_window) SDL_DestroyWindow(_window);
    if (_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Host::OpenWindow() {
    // A touch is a touch, and the mouse is the mouse: neither is echoed as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        _fallbackReason = SDL_GetError();
        return;
    }
    _videoInit = true;
    _window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, _options.width,
                               _options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_window) {
        _fallbackReason = SDL_GetError();
        return;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (_options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    _renderer = SDL_CreateRenderer(_window, -1, flags);
    if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!_renderer) {
        _fallbackReason = SDL_GetError();
        SDL_DestroyWindow(_window);
        _window = nullptr;
        return;
    }
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(_window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0) _hostDpi = ddpi;
    SDL_StartTextInput();
}

void Host::OpenHeadless() {
    // The software renderer draws straight into this surface: no display, and pixels to read back.
    _surface = SDL_CreateRGBSurfaceWithFormat(0, _options.width, _options.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) Log::Error(std::string("[Host] cannot create the headless renderer: ") + SDL_GetError());
}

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

void Host::SyncScreen(InputState& input) {
    ScreenInfo s;
    auto* rs = RenderSystem::Of(_engine);
    s.width = rs && rs->resolutionWidth() > 0 ? rs->resolutionWidth() : outputWidth();
    s.height = rs && rs->resolutionHeight() > 0 ? rs->resolutionHeight() : outputHeight();
    // The platform facts decide the dpi (the display's, else --dpi, else their fallback).
    if (Platform* p = _engine.GetSystem<Platform>()) {
        p->info().SetScreen(s.width, s.height, _hostDpi);
        s.dpi = p->info().Dpi();
    } else {
        s.dpi = _hostDpi > 0 ? _hostDpi : (_options.dpi > 0 ? _options.dpi : PlatformInfo::kFallbackDpi);
    }
    _dpi = s.dpi;
    input.SetScreen(s);
}

void Host::CollectEvents() {
    // Resources may be added after the host; textures, materials and meshes load either way.
    if (!_loadersRegistered) {
        if (auto* res = _engine.GetSystem<Resources>()) {
            RegisterRenderLoaders(*res);
            _loadersRegistered = true;
        }
    }
    InputState* input = InputState::Of(_engine);
    if (input) {
        SyncScreen(*input);
        if (_window) PumpEvents(*input);
    }
    auto* rs = RenderSystem::Of(_engine);
    if (rs && rs->drawing() && !_options.screenshotFile.empty()) {
        if (_options.screenshotFrame >= 0) {
            if (_engine.frameCount() == _options.screenshotFrame) rs->RequestScreenshot(_options.screenshotFile);
        } else if (_window) {
            rs->RequestCapture();  // the window's last frame is gone after present: keep a copy
        }
    }
}

void Host::PumpEvents(InputState& input) {
    const ScreenInfo screen = input.screen();
    int winW = 1, winH = 1;
    SDL_GetWindowSize(_window, &winW, &winH);
    winW = std::max(1, winW);
    winH = std::max(1, winH);
    // Window points (top-left origin) to screen pixels (bottom-left origin).
    auto mouse = [&](int x, int y) {
        return Vector2(static_cast<float>(x) * screen.width / winW,
                       static_cast<float>(winH - 1 - y) * screen.height / winH);
    };
    auto finger = [&](float x, float y) { return Vector2(x * screen.width, (1.0f - y) * screen.height); };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: _engine.Quit(); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int id = MouseId(e.button.button);
                if (e.button.which == SDL_TOUCH_MOUSEID || id == 0) break;
                if (e.type == SDL_MOUSEBUTTONDOWN) input.PushPointerDown(mouse(e.button.x, e.button.y), id);
                else input.PushPointerUp(mouse(e.button.x, e.button.y), id);
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) input.PushPointerMove(mouse(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEWHEEL: input.PushScroll({e.wheel.preciseX, e.wheel.preciseY}); break;
            case SDL_FINGERDOWN: input.PushTouchDown(finger(e.tfinger.x, e.tfinger.y), e.tfinger.fingerId); break;
            case SDL_FINGERMOTION: input.PushTouchMove(finger(e.tfinger.x, e.tfinger.y), e.tfinger.fingerId); break;
            case SDL_FINGERUP: input.PushTouchUp(finger(e.tfinger.x, e.tfinger.y), e.tfinger.fingerId); break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) input.PushKeyDown(MapKey(e.key.keysym.sym));
                break;
            case SDL_KEYUP: input.PushKeyUp(MapKey(e.key.keysym.sym)); break;
            case SDL_TEXTINPUT: input.PushText(e.text.text); break;
            case SDL_APP_WILLENTERBACKGROUND: _engine.scene().BroadcastApplicationPause(true); break;
            case SDL_APP_DIDENTERFOREGROUND: _engine.scene().BroadcastApplicationPause(false); break;
            default: break;
        }
    }
}

bool Host::Finish(std::string& error) {
    if (_options.screenshotFile.empty() || _screenshotDone) return true;
    _screenshotDone = true;
    auto* rs = RenderSystem::Of(_engine);
    if (!rs || !rs->drawing()) {
        error = "no frame was drawn for the screenshot \"" + _options.screenshotFile + "\"";
        return false;
    }
    if (_options.screenshotFrame >= 0) {
        if (rs->screenshotWritten()) return true;
        error = rs->screenshotError().empty() ? "frame " + std::to_string(_options.screenshotFrame) +
                                                    " was never drawn, so \"" + _options.screenshotFile + "\" was not written"
                                              : rs->screenshotError();
        return false;
    }
    Image img;
    if (_window) {
        img = rs->lastCapture();
    } else if (_surface) {
        // The headless surface still holds the last presented frame.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(_surface, SDL_PIXELFORMAT_RGBA32, 0);
        if (rgba) {
            img.width = rgba->w;
            img.height = rgba->h;
            img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
            SDL_LockSurface(rgba);
            for (int y = 0; y < rgba->h; ++y)
                std::memcpy(img.rgba.data() + static_cast<size_t>(y) * img.width * 4,
                            static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                            static_cast<size_t>(img.width) * 4);
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
        }
    }
    if (_engine.frameCount() == 0) img = {};
    return img.SavePng(_options.screenshotFile, error);
}

}  // namespace eng
