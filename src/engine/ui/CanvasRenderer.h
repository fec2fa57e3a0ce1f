// eng::CanvasRenderer: draws every canvas of the scene over the world, through the render system's
// overlay pass (SDL_Renderer, screen target). Canvases draw in sorting order, each in hierarchy
// order. Rendered text lines are cached as textures and dropped when unused for a while. Add it
// after the host (so the renderer outlives it): engine.AddSystem<eng::CanvasRenderer>(engine).
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Signal.h"

namespace eng {

struct RenderContext;
class Canvas;
class TextCache;

class CanvasRenderer final : public EngineSystem {
public:
    explicit CanvasRenderer(Engine& engine);
    ~CanvasRenderer() override;
    // Before the render system's own Render, so the overlay pass is in place for this frame.
    int Order() const override { return 900; }
    void Render() override;

    // Draws all canvases into `ctx` (the overlay pass calls this).
    void Draw(RenderContext& ctx);
    // Overlay order among the render system's passes.
    static constexpr int kOverlayOrder = 100;

private:
    Engine& _engine;
    Connection _pass;
    bool _connected = false;
    std::unique_ptr<TextCache> _text;
    std::vector<Canvas*> _canvases;
};

}  // namespace eng
