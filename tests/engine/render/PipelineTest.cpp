// Render-pipeline settings change the frame for real: the world target's size, supersampling, the
// screen resolution, render textures, overlays, and no-render runs.
#include <SDL.h>

#include <algorithm>
#include <set>

#include "RenderFixture.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace eng::test {
namespace {

using Pipeline = RenderFixture;

// Tests pass positions and sizes in world units; with the 540 x 960 screen and a view 10 units
// high, one unit is 96 pixels, so a 2 x 2 box reaches 96 pixels from its centre. The angle is in
// degrees about z, and the layer is a bit index that a camera's cullingMask is checked against.
SpriteRenderer* AddBox(Scene& scene, Vector3 pos, Vector2 size, Color c, float angle = 0, int layer = 0) {
    SceneObject* o = scene.CreateObject("Box");
    o->layer = layer;
    o->transform()->SetPosition(pos);
    o->transform()->SetRotation(Quaternion::Euler(0, 0, angle));
    auto* s = o->AddComponent<SpriteRenderer>();
    s->shape = SpriteShape::Box;
    s->size = size;
    s->color = c;
    return s;
}

// Pixels along a row that are neither the background nor the shape: edge smoothing.
int MixedPixels(const Image& img, int y) {
    int n = 0;
    for (int x = 0; x < img.width; ++x) {
        Color32 c = img.AtScreen(x, y);
        // Judges by red alone, so it suits white shapes on black. Values up to 10 or from 245
        // count as plain, which leaves room for rounding.
        if (c.r > 10 && c.r < 245) ++n;
    }
    return n;
}

TEST_F(Pipeline, RenderScaleSizesTheWorldTarget) {
    MakeCamera();
    AddBox(engine->scene(), {0, 0, 0}, {2, 2}, Color::white());
    struct Case {
        float scale;
        int samples;
        // Each side is screen x scale x samples, rounded: 540 x 0.625 = 337.5 gives 338, and 540 x
        // 0.5 x 2 gives 540 again. A count of 3 is expected to leave the size as a count of 1
        // does.
        int w, h;
    } cases[] = {{1.0f, 1, 540, 960}, {0.5f, 1, 270, 480}, {0.625f, 1, 338, 600}, {0.5f, 2, 540, 960}, {1.0f, 3, 540, 960}};
    for (const auto& c : cases) {
        render->SetPipeline(std::make_shared<RenderPipelineAsset>("Test", 1024, c.scale, c.samples));
        const Image& img = Frame();
        EXPECT_EQ(render->worldTargetWidth(), c.w) << c.scale << " x" << c.samples;
        EXPECT_EQ(render->worldTargetHeight(), c.h) << c.scale << " x" << c.samples;
        // Whatever the world target, the screen keeps its size and the box its place.
        ASSERT_EQ(img.width, 540);
        EXPECT_TRUE(Near(img.AtScreen(270, 480), {255, 255, 255, 255}));
        // 130 pixels above the centre is beyond the box's 96, so a box drawn too large for its
        // world target would show here.
        EXPECT_TRUE(Near(img.AtScreen(270, 480 + 130), {0, 0, 0, 255}));
    }
}

TEST_F(Pipeline, SampleCountAboveOneSmoothsEdges) {
    Build(120, 200);
    MakeCamera();
    // The tilt matters: at 20 pixels a unit an upright box would have its sides exactly at x = 40
    // and x = 80, on pixel borders, with nothing to smooth.
    AddBox(engine->scene(), {0, 0, 0}, {2, 2}, Color::white(), 30);
    // Kept by value because it is compared after the next Frame() call.
    const Image hard = Frame();
    render->SetPipeline(std::make_shared<RenderPipelineAsset>("AA", 1024, 1.0f, 4));
    const Image smooth = Frame();
    EXPECT_EQ(render->worldTargetWidth(), 480);
    EXPECT_EQ(MixedPixels(hard, 100), 0);
    // Row 100 crosses the box's outline twice, and each crossing should leave at least one blended
    // pixel.
    EXPECT_GE(MixedPixels(smooth, 100), 2);
    EXPECT_TRUE(Near(smooth.AtScreen(60, 100), {255, 255, 255, 255}));
}

TEST_F(Pipeline, ShadowCastersDropAShadowWhoseSharpnessFollowsTheShadowMap) {
    Camera* cam = MakeCamera();
    cam->backgroundColor = Color::white();
    SpriteRenderer* box = AddBox(engine->scene(), {0, 0, 0}, {2, 2}, Color(0, 0, 1, 1));
    // Just past the box's lower right corner, inside the shadow's offset (0.06, -0.1 units).
    const int sx = 270 + 96 + 3, sy = 480 - 96 - 5;
    // Taken before castShadows is set, to prove the point starts as bare background. It lies 3
    // pixels right of and 5 below the corner at (366, 384), while the shadow is shifted by 5.76
    // and 9.6 pixels.
    EXPECT_TRUE(Near(Frame().AtScreen(sx, sy), {255, 255, 255, 255}));
    box->castShadows = true;
    Color32 shaded = Frame().AtScreen(sx, sy);
    EXPECT_LT(shaded.r, 225);
    EXPECT_EQ(shaded.r, shaded.b);  // a grey shadow, not the caster's colour
    EXPECT_TRUE(Near(Frame().AtScreen(270, 480), {0, 0, 255, 255}));  // the caster stays on top

    // Mixed (half-shaded) pixels along a row crossing the shadow's right edge.
    auto blurred = [&](int resolution) {
        render->SetPipeline(std::make_shared<RenderPipelineAsset>("S", resolution));
        const Image& img = Frame();
        int n = 0;
        for (int x = 270 + 96; x < 270 + 96 + 40; ++x) {
            int r = img.AtScreen(x, 480 - 40).r;
            // The full shadow tone measured above is left out too, so a wide but sharp shadow adds
            // nothing and the count grows with the width of the soft edge.
            if (r > 5 && r < 250 && r != shaded.r) ++n;
        }
        return n;
    };
    // Each call sets its own pipeline before drawing, so the order in which the two arguments are
    // evaluated does not matter.
    EXPECT_LT(blurred(2048), blurred(32));
}

TEST_F(Pipeline, ResolutionIsTheScreenTheGameSees) {
    MakeCamera();
    AddBox(engine->scene(), {0, 0, 0}, {2, 2}, Color::white());
    render->SetResolution(270, 480);
    const Image& img = Frame();
    EXPECT_EQ(input->screen().width, 270);
    EXPECT_EQ(input->screen().height, 480);
    EXPECT_EQ(render->worldTargetWidth(), 270);
    ASSERT_EQ(img.width, 540);  // stretched to the whole window
    EXPECT_TRUE(Near(img.AtScreen(270, 480), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(img.AtScreen(270, 480 + 120), {0, 0, 0, 255}));
    // Zero by zero gives the resolution back to the window, seen in the input's screen after the
    // next frame.
    render->SetResolution(0, 0);
    Frame();
    EXPECT_EQ(input->screen().width, 540);
}

TEST_F(Pipeline, CameraDrawsIntoItsRenderTextureAndASpriteShowsIt) {
    Camera* main = MakeCamera();
    main->cullingMask = ~(1 << 8);  // the red box is only for the texture camera
    SceneObject* texCamObj = engine->scene().CreateObject("TexCam");
    texCamObj->transform()->SetPosition({0, 0, -10});
    auto* texCam = texCamObj->AddComponent<Camera>();
    texCam->cullingMask = 1 << 8;
    // Two units across 64 pixels make 32 pixels a unit, so the red box fills 16 to 48 of the
    // texture: (32, 32) is inside it and (2, 2) is not.
    texCam->orthographicSize = 1;
    texCam->backgroundColor = Color::clear();
    auto rt = std::make_shared<RenderTexture>(64, 64);
    texCam->targetTexture = rt;
    AddBox(engine->scene(), {0, 0, 0}, {1, 1}, Color(1, 0, 0, 1), 0, 8);

    // Three units up is 288 pixels. The sprite reaches 96 pixels to each side but the red box in
    // its texture only 48, so the check 80 pixels to the right lands on the sprite's transparent
    // part.
    SpriteRenderer* view = AddBox(engine->scene(), {0, 3, 0}, {2, 2}, Color::white());
    view->shape = SpriteShape::Sprite;
    auto mat = std::make_shared<Material>();
    mat->SetTexture("_MainTex", rt);
    view->SetSharedMaterial(mat);

    const Image& img = Frame();
    EXPECT_TRUE(Near(img.AtScreen(270, 480), {0, 0, 0, 255}));           // culled from the main camera
    EXPECT_TRUE(Near(img.AtScreen(270, 480 + 288), {255, 0, 0, 255}));  // shown through the sprite
    EXPECT_TRUE(Near(img.AtScreen(270 + 80, 480 + 288), {0, 0, 0, 255}));  // transparent around it
    Image tex = render->ReadPixels(*rt);
    ASSERT_EQ(tex.width, 64);
    EXPECT_TRUE(Near(tex.At(32, 32), {255, 0, 0, 255}));
    EXPECT_EQ(tex.At(2, 2).a, 0);
}

TEST_F(Pipeline, WaterMaterialRemapsTheWaterCamerasCoverage) {
    Camera* main = MakeCamera();
    main->cullingMask = ~(1 << 4);
    SceneObject* wc = engine->scene().CreateObject("WaterCamera");
    wc->transform()->SetPosition({0, 0, -10});
    auto* waterCam = wc->AddComponent<Camera>();
    waterCam->cullingMask = 1 << 4;
    waterCam->backgroundColor = Color::clear();
    // As large as the screen, and shown below by a sprite of 5.625 x 10 units that fills the view,
    // so a droplet appears where it would have been drawn directly.
    auto rt = std::make_shared<RenderTexture>(540, 960);
    waterCam->targetTexture = rt;
    // A droplet: half-transparent in its left half, opaque in its right half.
    AddBox(engine->scene(), {-0.5f, 0, 0}, {1, 1}, Color(1, 1, 1, 0.3f), 0, 4);
    AddBox(engine->scene(), {0.5f, 0, 0}, {1, 1}, Color(1, 1, 1, 1), 0, 4);

    auto ramp = std::make_shared<Texture2D>(4, 1);  // coverage 0-.25 clear, then blue, cyan, white
    ramp->SetPixel(0, 0, Color::clear());
    ramp->SetPixel(1, 0, Color(0, 0, 1, 1));
    ramp->SetPixel(2, 0, Color(0, 1, 1, 1));
    ramp->SetPixel(3, 0, Color(1, 1, 1, 1));
    // Coverage 0.3 falls at 0.3 x 4 = 1.2, in the second texel. Linear filtering would mix in
    // about 30 % of the clear first texel and the blue would not be pure.
    ramp->filterMode = FilterMode::Point;
    SpriteRenderer* sprite = AddBox(engine->scene(), {0, 0, 0}, {5.625f, 10}, Color::white());
    sprite->shape = SpriteShape::Sprite;
    auto mat = sprite->material();
    mat->shader = "Custom/Water";
    mat->SetTexture("_WaterTex", rt);
    mat->SetTexture("_RemapTex", ramp);

    const Image& img = Frame();
    EXPECT_TRUE(Near(img.AtScreen(270 - 48, 480), {0, 0, 255, 255}));    // coverage 0.3: second step
    EXPECT_TRUE(Near(img.AtScreen(270 + 48, 480), {255, 255, 255, 255}));  // full coverage: last step
    EXPECT_TRUE(Near(img.AtScreen(270, 480 + 200), {0, 0, 0, 255}));     // no water: see-through
}

TEST_F(Pipeline, OverlayPassesDrawOnTheScreenAfterTheWorldUntilDropped) {
    MakeCamera();
    int calls = 0;
    Connection pass = render->AddOverlayPass([&](RenderContext& ctx) {
        ++calls;
        // These checks run inside the pass, so the call count below also proves that they were
        // reached.
        EXPECT_EQ(ctx.width, 540);
        EXPECT_EQ(ctx.height, 960);
        SDL_Rect r{0, 0, 10, 10};  // top-left, in SDL's top-down pixels
        SDL_SetRenderDrawColor(ctx.renderer, 0, 255, 0, 255);
        SDL_RenderFillRect(ctx.renderer, &r);
    });
    const Image& img = Frame();
    EXPECT_EQ(calls, 1);
    // At counts rows from the top, as SDL does, unlike AtScreen, which counts from the bottom.
    EXPECT_TRUE(Near(img.At(5, 5), {0, 255, 0, 255}));
    pass.Disconnect();
    const Image& after = Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Near(after.At(5, 5), {0, 0, 0, 255}));
}

TEST_F(Pipeline, OverlayPassesRunByOrderThenArrivalAndJoinOnlyAtTheNextFrame) {
    MakeCamera();
    std::string ran;
    // Declared ahead of the passes because the lambda of the first one captures them by reference
    // and assigns or disconnects them while it runs.
    Connection late, added, dropped;
    Connection high = render->AddOverlayPass([&](RenderContext&) { ran += "H"; }, 10);
    Connection first = render->AddOverlayPass([&](RenderContext&) {
        ran += "A";
        // Added while the overlays draw, before and after this order: both wait a frame.
        if (!added.Connected()) {
            added = render->AddOverlayPass([&](RenderContext&) { ran += "n"; }, 0);
            late = render->AddOverlayPass([&](RenderContext&) { ran += "z"; }, 20);
        }
        dropped.Disconnect();  // a pass dropped by an earlier one is not called
    }, 0);
    dropped = render->AddOverlayPass([&](RenderContext&) { ran += "X"; }, 0);
    Connection second = render->AddOverlayPass([&](RenderContext&) { ran += "B"; }, 0);
    Connection low = render->AddOverlayPass([&](RenderContext&) { ran += "L"; }, -5);
    Frame();
    // Order decides first: L at -5, then A and B at 0 as they arrived, then H at 10 although it
    // was added before the others. X was dropped by A in the same frame.
    EXPECT_EQ(ran, "LABH");
    ran.clear();
    Frame();
    // The newcomers take their places now: n shares order 0 but arrived after B, and z at 20
    // follows H.
    EXPECT_EQ(ran, "LABnHz");
    ran.clear();
    first.Disconnect();
    late.Disconnect();
    Frame();
    EXPECT_EQ(ran, "LBnH");
}

TEST_F(Pipeline, NoRenderRunsKeepSettingsAndCameraMaths) {
    Build(540, 960, /*noRender=*/true);
    EXPECT_FALSE(render->drawing());
    Camera* cam = MakeCamera();
    AddBox(engine->scene(), {0, 0, 0}, {1, 1}, Color::white());
    render->skybox = std::make_shared<Material>("Skybox/Gradient");
    // Steps the engine directly, since there is no picture for the fixture's Frame() to return.
    engine->Frame();
    EXPECT_TRUE(render->lastCapture().empty());
    EXPECT_EQ(render->stats().renderers, 0);
    Vector3 p = cam->WorldToScreenPoint({1, 1, 0});
    // One unit from the centre: 270 + 96 = 366 and 480 + 96 = 576, the same as when drawing.
    EXPECT_NEAR(p.x, 366, 1e-3);
    EXPECT_NEAR(p.y, 576, 1e-3);
}

TEST_F(Pipeline, MissingSpriteLogsItsPathAndDrawsThePlaceholder) {
    MakeCamera();
    std::string logged;
    Connection c = Log::messageReceived().Connect([&](const LogMessage& m) {
        // The newline closes each message, so counting newlines at the end counts the errors. Any
        // other error raised in these frames would be counted as well.
        if (m.type == LogType::Error) logged += m.condition + "\n";
    });
    SpriteRenderer* s = AddBox(engine->scene(), {0, 0, 0}, {2, 2}, Color::white());
    s->shape = SpriteShape::Sprite;
    s->sprite = {"Tests/Sprites/NoSuchSprite"};
    const Image& img = Frame();
    EXPECT_NE(logged.find("Tests/Sprites/NoSuchSprite"), std::string::npos) << logged;
    // The checker: magenta and black squares where the sprite should be.
    std::set<std::pair<int, int>> colours;
    // Columns 180 to 355 stay within the sprite, which spans 174 to 366, so no background pixel
    // can pass for a black square.
    for (int x = 180; x < 360; x += 7) {
        Color32 p = img.AtScreen(x, 480 + 20);
        // Red and blue are enough to tell the squares apart: magenta gives {255, 255} and black
        // {0, 0}.
        colours.insert({p.r, p.b});
    }
    EXPECT_TRUE(colours.count({255, 255}));
    EXPECT_TRUE(colours.count({0, 0}));
    Frame();  // logged once, not every frame
    EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1);
}

}  // namespace
}  // namespace eng::test
