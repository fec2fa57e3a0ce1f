// eng::RenderSystem: draws the frame in the Render phase. Every enabled camera is drawn in order of
// depth (its renderers sorted by sorting order, then back to front) into its render texture or into
// the world target; the world target is sized by the screen resolution times the pipeline's render
// scale (times the sample count when supersampling) and stretched onto the screen target; then the
// overlay passes (the UI canvas) draw on the screen target in order, and the frame is presented.
//
// With no SDL renderer (a --no-render run) nothing is drawn, but the scene's sky, the pipeline and
// the resolution are still kept, so code that sets them runs the same way.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Result.h"
#include "engine/math/Color.h"
#include "engine/core/Signal.h"
#include "engine/render/Image.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderPipelineAsset.h"

struct SDL_Texture;

namespace eng {

class Camera;
class Material;
class GeometryBatch;
class RectCache;
class RenderTexture;
class Renderer;
class Texture;
struct ViewProjection;

struct RenderStats {
    int cameras = 0;
    int renderers = 0;   // renderers drawn (after culling)
    int drawCalls = 0;   // geometry submissions
    int triangles = 0;
};

class RenderSystem final : public EngineSystem {
public:
    // `renderer` may be null: nothing is drawn (no-render runs). `engine` is the one whose scene
    // and screen are drawn; it owns this system.
    RenderSystem(Engine& engine, SDL_Renderer* renderer);
    ~RenderSystem() override;
    int Order() const override { return 1000; }
    void Render() override;

    static RenderSystem* Of(Engine& engine) { return engine.GetSystem<RenderSystem>(); }

    Engine& engine() const { return _engine; }
    bool drawing() const { return _renderer != nullptr; }
    SDL_Renderer* renderer() const { return _renderer; }

    // Overlay passes draw on the screen target after the world, lower order first. The pass is
    // removed when the returned connection is dropped.
    [[nodiscard]] Connection AddOverlayPass(std::function<void(RenderContext&)> pass, int order = 0);

    // The largest supersampling factor a sample count may cost (1: the sample count does not
    // enlarge the world target). A window on a software rasteriser sets 1.
    int maxSupersample = 8;

    // The scene's sky: drawn by cameras that clear with the sky. Null: their background colour.
    std::shared_ptr<Material> skybox;

    // The active pipeline (never null).
    const std::shared_ptr<RenderPipelineAsset>& pipeline() const { return _pipeline; }
    void SetPipeline(std::shared_ptr<RenderPipelineAsset> asset);

    // The screen's rendering resolution; 0 x 0 (the default) follows the window's pixel size.
    void SetResolution(int width, int height);
    int resolutionWidth() const { return _resW; }
    int resolutionHeight() const { return _resH; }

    // Size of the world target of the last drawn frame (0 x 0 before the first).
    int worldTargetWidth() const { return _worldW; }
    int worldTargetHeight() const { return _worldH; }
    // World target size for a screen size under the current pipeline.
    void WorldTargetSizeFor(int screenW, int screenH, int& outW, int& outH) const;
    const RenderStats& stats() const { return _stats; }

    // Copies the finished screen of this frame (before present) into `lastCapture`; once.
    void RequestCapture() { _captureRequested = true; }
    const Image& lastCapture() const { return _capture; }
    // Writes a PNG of this frame's screen at the end of its Render phase.
    void RequestScreenshot(std::string file) { _screenshotFile = std::move(file); _captureRequested = true; }
    // Whether a requested screenshot was written, and why not when writing it failed (ok otherwise).
    bool screenshotWritten() const { return _screenshotWritten; }
    const Status& screenshotStatus() const { return _screenshotStatus; }
    // Reads a render texture's current image (empty when it was never drawn).
    Image ReadPixels(RenderTexture& rt);
    // The same into `out`, reusing its buffer (no allocation once it has the size); false when the
    // texture has no image yet.
    bool ReadPixels(RenderTexture& rt, Image& out);

    // The renderer's copy of a texture (uploaded or refreshed as needed); nullptr when not drawing.
    SDL_Texture* TextureOf(Texture& t);
    // Ready-made textures for the UI's tinted, stretched or translucent rectangles; nullptr unless
    // the renderer is SDL's software one (RectCache.h).
    RectCache* rectCache();

private:
    // Overlay passes of one order, in the order they were added; a pass's connection disconnects
    // it. A pass added while the overlays draw gets a layer of its own, after the walked ones, so it
    // waits for the next frame.
    struct OverlayLayer {
        int order;
        Signal<RenderContext&> passes;
    };
    void DrawCamera(Camera& cam, SDL_Texture* target, int w, int h);
    void DrawShadows(const ViewProjection& view, const std::vector<Renderer*>& casters, SDL_Texture* target);
    SDL_Texture* EnsureTarget(SDL_Texture*& tex, int w, int h);
    void Resolve(SDL_Texture* src, int sw, int sh, SDL_Texture* dst, int dw, int dh, int samples);
    void Capture(int w, int h);

    void DrawOverlays(RenderContext& ctx, SDL_Texture* screen);
    void WriteScreenshot();

    Engine& _engine;
    SDL_Renderer* _renderer;
    std::shared_ptr<int> _alive;  // textures uploaded here watch this
    std::shared_ptr<RenderPipelineAsset> _pipeline;
    std::vector<std::unique_ptr<OverlayLayer>> _overlays;  // by order
    int _resW = 0, _resH = 0;
    int _worldW = 0, _worldH = 0;
    SDL_Texture* _worldTex = nullptr;
    // The sky gradient, drawn once per size and colours: a full-target triangle fill with colour
    // interpolation costs the software renderer milliseconds every frame; a plain copy does not.
    SDL_Texture* _skyTex = nullptr;
    int _skyW = 0, _skyH = 0;
    uint32_t _skyKey[3] = {0, 0, 0};
    void DrawSkyCached(const Material& sky, Color fallback, int w, int h);
    SDL_Texture* _screenTex = nullptr;
    SDL_Texture* _shadowTex = nullptr;
    std::vector<SDL_Texture*> _halves;  // supersample downscale steps
    std::vector<uint8_t> _uploadPixels;  // reused for image uploads (a texture redrawn every frame)
    RenderStats _stats;
    bool _software = false;  // SDL's software renderer (headless, or a window without a GPU)
    std::unique_ptr<RectCache> _rects;
    // Kept between frames so a frame allocates nothing.
    std::unique_ptr<GeometryBatch> _batch;
    std::vector<Camera*> _cameras;
    std::vector<OverlayLayer*> _layers;  // the layers a frame's overlay drawing walks
    bool _drawingOverlays = false;
    SDL_Texture* _overlayTarget = nullptr;  // the screen target while the overlays draw
    bool _captureRequested = false;
    Image _capture;
    std::string _screenshotFile;
    Status _screenshotStatus;
    bool _screenshotWritten = false;
};

}  // namespace eng
