/*
 * Draws a frame as a chain of SDL textures: Render picks the sizes, DrawCamera paints sky, shadows
 * and sorted renderers, Resolve brings the world image to screen size, DrawOverlays runs the
 * passes, and the result is presented. Stages whose sizes agree share one target, and a null
 * target stands for the window. The renderer's current target is shared state, so TextureOf,
 * ReadPixels and DrawShadows put it back after redirecting it. One geometry batch serves shadows
 * and cameras in turn, so each use must be flushed before the next begins.
 */
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/InputState.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh3DDraw.h"
#include "engine/render/RectCache.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace eng {

SDL_Texture* RenderContext::TextureOf(Texture& t) const { return system ? system->TextureOf(t) : nullptr; }

// _alive is a token with no other strong owner: the ownerAlive that TextureOf stores in a texture
// expires once this system is gone.
RenderSystem::RenderSystem(Engine& engine, SDL_Renderer* renderer)
    : _engine(engine), _renderer(renderer), _alive(std::make_shared<int>(0)), _pipeline(std::make_shared<RenderPipelineAsset>()) {
    if (_renderer) {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info{};
        // If the query fails, _software stays false and rectCache() gives nullptr.
        if (SDL_GetRendererInfo(_renderer, &info) == 0) _software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
}

// Needs the SDL renderer to be still alive, since destroying it frees its textures too. Textures
// made by TextureOf are not touched here; their GpuTexture holds the handle.
RenderSystem::~RenderSystem() {
    if (_renderer) {
        for (SDL_Texture* t : _halves)
            if (t) SDL_DestroyTexture(t);
        if (_worldTex) SDL_DestroyTexture(_worldTex);
        if (_screenTex) SDL_DestroyTexture(_screenTex);
        if (_skyTex) SDL_DestroyTexture(_skyTex);
        if (_shadowTex) SDL_DestroyTexture(_shadowTex);
        _rects.reset();
    }
}

// With layers of order 0 and 5, a pass of order 0 joins the first layer, while one of order 3 gets
// a new layer between them.
Connection RenderSystem::AddOverlayPass(std::function<void(RenderContext&)> pass, int order) {
    // After every layer of this order or lower: passes of one order run in the order they came.
    auto at = std::upper_bound(_overlays.begin(), _overlays.end(), order,
                               [](int o, const std::unique_ptr<OverlayLayer>& l) { return o < l->order; });
    // No joining while the overlays draw: the layer found may be one being walked, and its signal
    // would gain a pass in mid-frame.
    const bool joinLast = !_drawingOverlays && at != _overlays.begin() && (*std::prev(at))->order == order;
    // insert returns the new layer's place, and the step past it makes std::prev(at) the right
    // layer in both cases.
    if (!joinLast) at = std::next(_overlays.insert(at, std::make_unique<OverlayLayer>(OverlayLayer{order, {}})));
    // Each pass draws on the screen target, whatever target the one before it left set.
    return (*std::prev(at))->passes.Connect([this, pass = std::move(pass)](RenderContext& ctx) {
        pass(ctx);
        SDL_SetRenderTarget(_renderer, _overlayTarget);
    });
}

// Null becomes a default asset, because the drawing code reads _pipeline without testing it.
void RenderSystem::SetPipeline(std::shared_ptr<RenderPipelineAsset> asset) {
    _pipeline = asset ? std::move(asset) : std::make_shared<RenderPipelineAsset>();
}

void RenderSystem::SetResolution(int width, int height) {
    _resW = std::max(0, width);
    _resH = std::max(0, height);
    // Both sides count or neither does: 1280 x 0 becomes 0 x 0. Render tests each side by itself
    // and would otherwise mix a fixed width with the window's height.
    if (_resW == 0 || _resH == 0) _resW = _resH = 0;
}

// The sample count multiplies each side, so 4 samples cost 16 times the pixels. A 1920 x 1080
// screen at scale 0.5 with 4 samples gives 960 * 4 by 540 * 4, that is 3840 x 2160.
void RenderSystem::WorldTargetSizeFor(int screenW, int screenH, int& outW, int& outH) const {
    float scale = std::clamp(_pipeline->renderScale, 0.1f, 2.0f);
    int s = _pipeline->msaaSampleCount;
    // Counts other than 2, 4 and 8 mean no supersampling. The cap can give a value between them: 8
    // samples with maxSupersample 3 give 3.
    int samples = (s == 2 || s == 4 || s == 8) ? std::min(s, std::max(1, maxSupersample)) : 1;
    // Part pixels round up, but the small subtraction keeps float noise from adding one: 540.00006
    // gives 540, 540.5 gives 541.
    outW = std::max(1, static_cast<int>(std::ceil(static_cast<float>(screenW) * scale - 1e-4f))) * samples;
    outH = std::max(1, static_cast<int>(std::ceil(static_cast<float>(screenH) * scale - 1e-4f))) * samples;
}

SDL_Texture* RenderSystem::TextureOf(Texture& t) {
    if (!_renderer) return nullptr;
    GpuTexture& g = t.gpu();
    // The expiry test matters even when owner equals this: a new system can be built at the
    // address of a dead one, whose handle must not be used.
    if (g.handle && (g.owner != this || g.ownerAlive.expired())) g.Release();
    auto* image = dynamic_cast<Texture2D*>(&t);
    if (!g.handle) {
        // A Texture2D has pixels in memory to upload; any other texture is taken as something to
        // draw into.
        int access = image ? SDL_TEXTUREACCESS_STATIC : SDL_TEXTUREACCESS_TARGET;
        SDL_Texture* tex = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, access, t.width(), t.height());
        if (!tex) {
            Log::Error("[RenderSystem] cannot create a " + std::to_string(t.width()) + "x" + std::to_string(t.height()) +
                       " texture for \"" + t.path() + "\": " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        g.handle = tex;
        g.owner = this;
        g.ownerAlive = _alive;
        g.version = 0;
        if (!image) {
            // A fresh render target starts transparent, not with whatever memory held.
            SDL_Texture* prev = SDL_GetRenderTarget(_renderer);
            // TextureOf can be called while a camera is being drawn, so the target in use is saved
            // around this clear and set again.
            SDL_SetRenderTarget(_renderer, tex);
            SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
            SDL_RenderClear(_renderer);
            SDL_SetRenderTarget(_renderer, prev);
            g.version = t.version();
        }
    }
    auto* tex = static_cast<SDL_Texture*>(g.handle);
    // Set on each call, so a changed filterMode takes effect without a new upload.
    SDL_SetTextureScaleMode(tex, t.filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // Pixels are uploaded only when the version moved. Both formats take four bytes per pixel, so
    // the scratch buffer has the source's size and row length; only the channel order changes.
    if (image && g.version != t.version()) {
        _uploadPixels.resize(image->rgba().size());
        SDL_ConvertPixels(image->width(), image->height(), SDL_PIXELFORMAT_RGBA32, image->rgba().data(),
                          image->width() * 4, SDL_PIXELFORMAT_ARGB8888, _uploadPixels.data(), image->width() * 4);
        SDL_UpdateTexture(tex, nullptr, _uploadPixels.data(), image->width() * 4);
        g.version = t.version();
    }
    return tex;
}

RectCache* RenderSystem::rectCache() {
    if (!_renderer || !_software) return nullptr;
    if (!_rects) _rects = std::make_unique<RectCache>(_renderer);
    return _rects.get();
}

// `tex` is the caller's cached slot: a size change destroys the old texture and its image, so
// pointers taken from the slot earlier die with it. A new target's content is undefined, so
// callers clear it or cover it whole. On failure the slot is left null and the next call tries
// again.
SDL_Texture* RenderSystem::EnsureTarget(SDL_Texture*& tex, int w, int h) {
    int tw = 0, th = 0;
    if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    if (!tex || tw != w || th != h) {
        if (tex) SDL_DestroyTexture(tex);
        tex = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!tex) {
            Log::Error("[RenderSystem] cannot create a " + std::to_string(w) + "x" + std::to_string(h) +
                       " render target: " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    }
    return tex;
}

namespace {

// The direct way to paint the sky, used when the cached image cannot be created. Missing colours
// fall back in a chain: top to bottom, bottom to "_Color", that to the camera's background.
void DrawSky(SDL_Renderer* r, const Material& sky, Color fallback, int w, int h, int& drawCalls) {
    Color bottom = sky.GetColor("_BottomColor", sky.GetColor("_Color", fallback));
    Color top = sky.GetColor("_TopColor", bottom);
    SDL_SetRenderDrawColor(r, bottom.Byte(0), bottom.Byte(1), bottom.Byte(2), 255);
    SDL_RenderClear(r);
    // Bottom, optional middle band, top: two or four triangles over the whole target.
    std::vector<std::pair<float, Color>> stops = {{0.0f, top}};
    if (sky.HasColor("_MiddleColor")) stops.push_back({0.5f, sky.GetColor("_MiddleColor")});
    stops.push_back({1.0f, bottom});
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (auto& [t, c] : stops) {
        SDL_Color sc = GeometryBatch::ToSdl(Color(c.r, c.g, c.b, 1.0f));
        int b = static_cast<int>(v.size());
        v.push_back({{0.0f, t * h}, sc, {0, 0}});
        v.push_back({{static_cast<float>(w), t * h}, sc, {0, 0}});
        // Every stop adds a left and a right vertex, and each stop after the first closes a band
        // with the one above. For b = 2 the triangles are 0, 1, 3 and 0, 3, 2.
        if (b > 0) idx.insert(idx.end(), {b - 2, b - 1, b + 1, b - 2, b + 1, b});
    }
    SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
    ++drawCalls;
}

// seq is the place in the scene walk. std::sort is not stable, so without it renderers of equal
// order and depth could swap places.
struct Sorted {
    Renderer* renderer;
    int order;
    float depth;
    size_t seq;
};

}  // namespace

void RenderSystem::DrawCamera(Camera& cam, SDL_Texture* target, int w, int h) {
    SDL_SetRenderTarget(_renderer, target);
    ++_stats.cameras;
    const ViewProjection v = cam.View(w, h);

    const Color bg = cam.backgroundColor;
    // A camera that asks for the sky when none is set clears to its background colour. With other
    // flags nothing is cleared, and the camera draws over what the target holds.
    if (cam.clearFlags == CameraClearFlags::Skybox && skybox) {
        DrawSkyCached(*skybox, bg, w, h);
    } else if (cam.clearFlags == CameraClearFlags::SolidColor || cam.clearFlags == CameraClearFlags::Skybox) {
        SDL_SetRenderDrawColor(_renderer, bg.Byte(0), bg.Byte(1), bg.Byte(2), bg.Byte(3));
        SDL_RenderClear(_renderer);
    }

    // Kept between frames (drawing a camera never nests), and the walk's state passed as one
    // reference so its std::function needs no heap: a frame allocates nothing here.
    static std::vector<Sorted> list;
    list.clear();
    size_t seq = 0;
    auto walk = std::tie(cam, v, seq);
    _engine.scene().ForEachComponent([&walk](Component& c) {
        auto& [cam, v, seq] = walk;
        auto* r = dynamic_cast<Renderer*>(&c);
        if (!r || !r->isActiveAndEnabled()) return;
        int layer = r->sceneObject()->layer;
        // The range test comes first because shifting a 32-bit 1 by a negative amount or by 32 and
        // more is undefined. Layer 5 is tested against bit value 32.
        if (layer < 0 || layer > 31 || !(cam.cullingMask & (1u << layer))) return;
        // Only the sort point's depth along the view is measured, so a renderer is dropped as a
        // whole once that point passes the far clip. Points behind the camera are not filtered
        // here.
        float depth = v.worldToCamera.MultiplyPoint3x4(r->SortPoint()).z;
        if (depth > v.farClip) return;
        list.push_back({r, r->sortingOrder, depth, seq++});
    });
    // Order wins over depth: (order 0, depth 5), (0, 9) and (1, 20) are drawn as 9, 5, 20.
    std::sort(list.begin(), list.end(), [](const Sorted& a, const Sorted& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.depth != b.depth) return a.depth > b.depth;  // farther first
        return a.seq < b.seq;
    });
    static std::vector<Renderer*> casters;
    casters.clear();
    for (auto& s : list)
        if (s.renderer->castShadows) casters.push_back(s.renderer);
    // Before any renderer is drawn, so the shadows lie under them all, and before the batch is
    // filled, since DrawShadows resets and uses the same one.
    if (!casters.empty()) DrawShadows(v, casters, target);

    if (!_batch) _batch = std::make_unique<GeometryBatch>(_renderer);
    GeometryBatch& batch = *_batch;
    batch.Reset();
    DrawContext ctx{v, batch, *this, {}, _software};
    std::vector<Renderer*> meshes3d;  // perspective: drawn together, triangle by triangle (Mesh3DDraw.h)
    for (auto& s : list) {
        // Under perspective these meshes leave the sorted sequence and are submitted together
        // after the loop, whatever their sorting order.
        if (!v.orthographic && TakesMesh3D(*s.renderer)) { meshes3d.push_back(s.renderer); continue; }
        Transform* t = s.renderer->transform();
        // The product reads right to left: local point to world, then world to camera. World-space
        // renderers already supply world points, so the object's transform must not be applied
        // again.
        ctx.localToCamera = s.renderer->WorldSpace()
                                ? v.worldToCamera
                                : v.worldToCamera * Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
        s.renderer->Draw(ctx);
    }
    if (!meshes3d.empty()) DrawMeshes3D(ctx, meshes3d);
    batch.Flush();
    // Sums over the frame: a renderer drawn by two cameras counts twice.
    _stats.renderers += static_cast<int>(list.size());
    _stats.drawCalls += batch.drawCalls();
    _stats.triangles += batch.triangles();
}

void RenderSystem::DrawShadows(const ViewProjection& view, const std::vector<Renderer*>& casters, SDL_Texture* target) {
    // The casters' silhouettes go into the shadow map (its longer side is the pipeline's shadow-map
    // resolution, at most twice the target's), seen from a little up and to the left; the map is
    // then laid over the target, stretched and filtered, under every renderer.
    const int res = std::max(16, _pipeline->mainLightShadowmapResolution);
    // For a 1920 x 1080 view and resolution 1024, k is 0.533 and the map is 1024 x 576. For a 100
    // x 50 view the cap of twice the size applies and gives 200 x 100.
    const int longSide = std::min(res, 2 * std::max(view.width, view.height));
    const float k = static_cast<float>(longSide) / static_cast<float>(std::max(view.width, view.height));
    const int mw = std::max(1, static_cast<int>(std::lround(view.width * k)));
    const int mh = std::max(1, static_cast<int>(std::lround(view.height * k)));
    SDL_Texture* map = EnsureTarget(_shadowTex, mw, mh);
    // The target has not been redirected yet, so the camera simply goes on without shadows.
    if (!map) return;
    SDL_SetRenderTarget(_renderer, map);
    // Transparent where no caster draws, so laying the map over the target leaves those pixels as
    // they were.
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);

    ViewProjection sv = view;
    sv.width = mw;
    sv.height = mh;
    const Vector3 offset(0.06f, -0.1f, 0.0f);  // world units, down and to the right
    // Moving the eye against the offset makes the casters appear shifted along it. The rotation
    // turns the offset into the camera's axes, so the shadow falls to the same side on screen
    // however the camera is turned.
    sv.SetPose(view.position - view.rotation * offset, view.rotation);
    if (!_batch) _batch = std::make_unique<GeometryBatch>(_renderer);
    GeometryBatch& batch = *_batch;  // done with before the camera's own drawing begins
    batch.Reset();
    batch.OverrideColor(true);
    DrawContext ctx{sv, batch, *this, {}, _software};
    for (Renderer* r : casters) {
        Transform* t = r->transform();
        ctx.localToCamera = r->WorldSpace() ? sv.worldToCamera
                                            : sv.worldToCamera * Matrix4x4::TRS(t->position(), t->rotation(), t->lossyScale());
        r->Draw(ctx);
    }
    // Must come before the target is switched back, or the pending silhouettes would land in the
    // camera's image. The extra draw call counted below is the copy of the map.
    batch.Flush();
    _stats.drawCalls += batch.drawCalls() + 1;
    _stats.triangles += batch.triangles();

    SDL_SetRenderTarget(_renderer, target);
    SDL_SetTextureBlendMode(map, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(map, SDL_ScaleModeLinear);
    // An opaque map pixel covers the target at 80/255, about 31 percent. Since this applies to the
    // finished map and not to each caster, overlapping opaque silhouettes do not darken twice.
    SDL_SetTextureAlphaMod(map, 80);  // the shadow's strength
    SDL_RenderCopy(_renderer, map, nullptr, nullptr);
}

void RenderSystem::Resolve(SDL_Texture* src, int sw, int sh, SDL_Texture* dst, int dw, int dh, int samples) {
    // Supersampled images are halved step by step (each step averages 2 x 2 pixels), then the last
    // step stretches to the destination, so every sample counts towards the result.
    SDL_Texture* cur = src;
    int cw = sw, ch = sh;
    size_t step = 0;
    // For an 800 x 600 destination and 4 samples at scale 1, 3200 x 2400 goes to 1600 x 1200 and
    // then 800 x 600. With one sample there is no halving, even at render scale 2, just the final
    // stretch.
    while (samples > 1 && cw >= 2 * dw && ch >= 2 * dh && cw / 2 > 0 && ch / 2 > 0) {
        if (_halves.size() <= step) _halves.push_back(nullptr);
        SDL_Texture* half = EnsureTarget(_halves[step], cw / 2, ch / 2);
        // Without this step's target, the last copy stretches from the smallest image reached so
        // far.
        if (!half) break;
        SDL_SetRenderTarget(_renderer, half);
        // The halves are reused without a clear, so the copy must replace their old pixels instead
        // of blending over them.
        SDL_SetTextureBlendMode(cur, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(cur, SDL_ScaleModeLinear);
        SDL_RenderCopy(_renderer, cur, nullptr, nullptr);
        ++_stats.drawCalls;
        cur = half;
        cw /= 2;
        ch /= 2;
        ++step;
    }
    SDL_SetRenderTarget(_renderer, dst);
    SDL_SetTextureBlendMode(cur, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(cur, SDL_ScaleModeLinear);
    // At equal sizes nearest sampling carries each pixel over unchanged.
    if (cw == dw && ch == dh) SDL_SetTextureScaleMode(cur, SDL_ScaleModeNearest);
    SDL_RenderCopy(_renderer, cur, nullptr, nullptr);
    ++_stats.drawCalls;
}

// Reads the current render target, so Render calls it with the window set and before presenting,
// after which SDL leaves the back buffer undefined. A failed read leaves an empty image.
void RenderSystem::Capture(int w, int h) {
    _capture.width = w;
    _capture.height = h;
    _capture.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, _capture.rgba.data(), w * 4) != 0) {
        Log::Error(std::string("[RenderSystem] cannot read the frame back: ") + SDL_GetError());
        _capture = {};
    }
}

Image RenderSystem::ReadPixels(RenderTexture& rt) {
    Image img;
    if (!ReadPixels(rt, img)) img = {};
    return img;
}

// Refuses a texture with no handle or one made by another system. If the read itself fails, img is
// already resized and its bytes mean nothing; the by-value form empties it for that reason.
bool RenderSystem::ReadPixels(RenderTexture& rt, Image& img) {
    if (!_renderer || !rt.gpu().handle || rt.gpu().owner != this) return false;
    SDL_Texture* prev = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, static_cast<SDL_Texture*>(rt.gpu().handle));
    img.width = rt.width();
    img.height = rt.height();
    img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
    bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4) == 0;
    SDL_SetRenderTarget(_renderer, prev);
    return ok;
}

void RenderSystem::DrawSkyCached(const Material& sky, Color fallback, int w, int h) {
    Color bottom = sky.GetColor("_BottomColor", sky.GetColor("_Color", fallback));
    Color top = sky.GetColor("_TopColor", bottom);
    bool hasMiddle = sky.HasColor("_MiddleColor");
    // A sky without a middle colour gets the midpoint, so the two-half gradient below comes out as
    // one straight blend.
    Color middle = hasMiddle ? sky.GetColor("_MiddleColor") : Color::Lerp(top, bottom, 0.5f);
    auto pack = [](Color c) {
        return (uint32_t(c.Byte(0)) << 24) | (uint32_t(c.Byte(1)) << 16) | (uint32_t(c.Byte(2)) << 8) | 0xFFu;
    };
    // The key holds the colours, not the material, so editing a material's colours in place also
    // rebuilds the image. Alpha is fixed at 255 because the sky is drawn opaque.
    uint32_t key[3] = {pack(top), pack(middle), pack(bottom)};
    bool fresh = _skyTex && _skyW == w && _skyH == h && std::equal(key, key + 3, _skyKey);
    if (!fresh) {
        if (_skyTex) SDL_DestroyTexture(_skyTex);
        // In the targets' own format (ARGB8888), so copying it each frame needs no conversion.
        _skyTex = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!_skyTex) {
            DrawSky(_renderer, sky, fallback, w, h, _stats.drawCalls);
            return;
        }
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            // For h = 5 the rows get t = 0, 0.25, 0.5, 0.75 and 1: row 1 is halfway from top to
            // middle and row 2 is exactly the middle. A single row takes the top colour and avoids
            // dividing by zero.
            float t = h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0.0f;
            Color c = t < 0.5f ? Color::Lerp(top, middle, t * 2.0f) : Color::Lerp(middle, bottom, t * 2.0f - 1.0f);
            uint32_t argb = 0xFF000000u | uint32_t{c.Byte(0)} << 16 | uint32_t{c.Byte(1)} << 8 | c.Byte(2);
            std::fill_n(&pixels[static_cast<size_t>(y) * w], w, argb);
        }
        SDL_UpdateTexture(_skyTex, nullptr, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(_skyTex, SDL_BLENDMODE_NONE);
        _skyW = w;
        _skyH = h;
        std::copy(key, key + 3, _skyKey);
    }
    SDL_RenderCopy(_renderer, _skyTex, nullptr, nullptr);
    ++_stats.drawCalls;
}

void RenderSystem::Render() {
    _stats = {};
    if (!_renderer) return;
    Engine& engine = _engine;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(_renderer, &outW, &outH);
    InputState* input = InputState::Of(engine);
    // A set resolution wins, then the input's screen size, then the renderer's output size. The
    // clamp to 1 that follows keeps a zero-sized window from asking for empty textures.
    int sw = _resW > 0 ? _resW : (input ? input->screen().width : outW);
    int sh = _resH > 0 ? _resH : (input ? input->screen().height : outH);
    sw = std::max(1, sw);
    sh = std::max(1, sh);
    int ww = 0, wh = 0;
    WorldTargetSizeFor(sw, sh, ww, wh);
    _worldW = ww;
    _worldH = wh;

    std::vector<Camera*>& cameras = _cameras;  // kept between frames
    Camera::AllCameras(engine.scene(), cameras);
    // Cameras with their own target first: their images may be shown in the screen's world.
    for (Camera* cam : cameras) {
        if (!cam->targetTexture) continue;
        // When the texture cannot be made, this camera is skipped and the rest of the frame goes
        // on.
        if (SDL_Texture* t = TextureOf(*cam->targetTexture)) DrawCamera(*cam, t, cam->targetTexture->width(), cam->targetTexture->height());
    }

    const bool screenIsOutput = sw == outW && sh == outH;
    SDL_Texture* screen = screenIsOutput ? nullptr : EnsureTarget(_screenTex, sw, sh);
    // At scale 1 with one sample the cameras draw straight into the screen target, and Resolve is
    // not needed.
    const bool worldIsScreen = ww == sw && wh == sh;
    SDL_Texture* world = worldIsScreen ? screen : EnsureTarget(_worldTex, ww, wh);
    // Null is a valid target when the sizes agree, so only a null where a texture was needed ends
    // the frame. A requested capture stays pending for a later frame.
    if ((!screenIsOutput && !screen) || (!worldIsScreen && !world)) {
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_RenderPresent(_renderer);
        return;
    }

    SDL_SetRenderTarget(_renderer, world);
    // Black under the cameras, unless the first one covers the whole target anyway (a sky or a
    // clear colour replaces every pixel).
    auto first = std::find_if(cameras.begin(), cameras.end(), [](Camera* c) { return !c->targetTexture; });
    bool covered = first != cameras.end() && ((*first)->clearFlags == CameraClearFlags::Skybox ||
                                              (*first)->clearFlags == CameraClearFlags::SolidColor);
    if (!covered) {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
    }
    for (Camera* cam : cameras)
        if (!cam->targetTexture) DrawCamera(*cam, world, ww, wh);
    if (!worldIsScreen) {
        // Must give the same count as WorldTargetSizeFor; with a smaller one Resolve could skip
        // the halving, and samples would be lost in the stretch.
        int s = _pipeline->msaaSampleCount;
        Resolve(world, ww, wh, screen, sw, sh, (s == 2 || s == 4 || s == 8) ? std::min(s, std::max(1, maxSupersample)) : 1);
    }

    SDL_SetRenderTarget(_renderer, screen);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    RenderContext ctx{_renderer, sw, sh, input ? input->screen().dpi : 0.0f, this};
    DrawOverlays(ctx, screen);

    if (screen) {
        // From here on the window is the target, which is also what Capture reads. The capture
        // therefore has the output's size, not the set resolution.
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_SetTextureBlendMode(screen, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(_renderer, screen, nullptr, nullptr);
    }
    if (_captureRequested) {
        _captureRequested = false;
        Capture(outW, outH);
        if (!_screenshotFile.empty()) WriteScreenshot();
    }
    SDL_RenderPresent(_renderer);
}

// The file name is cleared on failure too, so a failed write is not repeated and a later plain
// capture writes no file.
void RenderSystem::WriteScreenshot() {
    Status written = _capture.SavePng(_screenshotFile);
    if (!written) {
        Log::Error("[RenderSystem] screenshot: " + written.error);
        _screenshotStatus = std::move(written);
    } else {
        Log::Info("[RenderSystem] screenshot written to " + _screenshotFile);
        _screenshotWritten = true;
    }
    _screenshotFile.clear();
}

void RenderSystem::DrawOverlays(RenderContext& ctx, SDL_Texture* screen) {
    // Empty layers are removed only here, before the walk. One that loses its last pass while
    // drawing stays until the next frame, which keeps the raw pointers below valid.
    std::erase_if(_overlays, [](const std::unique_ptr<OverlayLayer>& l) { return l->passes.Count() == 0; });
    // The layers are walked from a copy (room kept between frames): a pass may add or drop passes.
    _layers.clear();
    // The layers are held by unique_ptr, so they keep their addresses when a pass adds a layer and
    // _overlays grows.
    for (auto& l : _overlays) _layers.push_back(l.get());
    _overlayTarget = screen;
    _drawingOverlays = true;
    for (OverlayLayer* layer : _layers) layer->passes(ctx);
    _drawingOverlays = false;
    _layers.clear();
}

}  // namespace eng
