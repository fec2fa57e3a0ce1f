// Ready-made UI rectangles: drawn from the cache they match what SDL draws directly (tinting,
// stretching and translucent fills alike, within blending's rounding), and a texture whose pixels
// change is not shown from a stale copy.
#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "engine/render/RectCache.h"
#include "engine/render/RenderFixture.h"

namespace eng::test {
namespace {

class RectCacheTest : public RenderFixture {
protected:
    static constexpr int kSize = 64;

    void SetUp() override {
        RenderFixture::SetUp();
        sdl = host->renderer();
        ASSERT_NE(sdl, nullptr);
        cache = render->rectCache();
        ASSERT_NE(cache, nullptr);  // headless means SDL's software renderer
        target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kSize, kSize);
        source = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
        Fill(0);
    }
    void TearDown() override {
        SDL_SetRenderTarget(sdl, nullptr);
        SDL_DestroyTexture(target);
        SDL_DestroyTexture(source);
    }
    // A picture with see-through parts and soft edges; `shift` makes a different one.
    void Fill(int shift) {
        std::vector<uint32_t> px(16 * 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                uint32_t a = static_cast<uint32_t>((x * 16 + shift * 40) % 256);
                px[y * 16 + x] = a << 24 | uint32_t((y * 15 + shift * 90) % 256) << 16 | 0x80u << 8 | 0x20u;
            }
        SDL_UpdateTexture(source, nullptr, px.data(), 16 * 4);
    }
    // A background that blending shows through, then one rectangle drawn by `draw`.
    template <class F>
    std::vector<uint32_t> Picture(F&& draw) {
        SDL_SetRenderTarget(sdl, target);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        for (int y = 0; y < kSize; ++y) {
            SDL_SetRenderDrawColor(sdl, static_cast<Uint8>(y * 4), 90, static_cast<Uint8>(255 - y * 4), 255);
            SDL_RenderDrawLine(sdl, 0, y, kSize - 1, y);
        }
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        draw();
        std::vector<uint32_t> px(kSize * kSize);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), kSize * 4);
        return px;
    }
    // How far apart two pictures are: the largest channel difference.
    static int Distance(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        int most = 0;
        for (size_t i = 0; i < a.size(); ++i)
            for (int s = 0; s < 32; s += 8)
                most = std::max(most, std::abs(int((a[i] >> s) & 0xFF) - int((b[i] >> s) & 0xFF)));
        return most;
    }
    // SDL's own drawing of the rectangle.
    void Direct(SDL_Texture* tex, const SDL_FRect& r, SDL_Color c) {
        if (tex) {
            SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(tex, c.a);
            SDL_RenderCopyF(sdl, tex, nullptr, &r);
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, 255);
        } else {
            SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(sdl, &r);
        }
    }

    SDL_Renderer* sdl = nullptr;
    RectCache* cache = nullptr;
    SDL_Texture* target = nullptr;
    SDL_Texture* source = nullptr;
};

TEST_F(RectCacheTest, ReadyMadeRectanglesLookLikeSdlsOwn) {
    struct Case {
        const char* what;
        bool textured;
        SDL_FRect rect;
        SDL_Color color;
    };
    const Case cases[] = {
        {"tinted at its own size", true, {8, 8, 16, 16}, {200, 120, 60, 255}},
        {"stretched", true, {4.5f, 6, 41, 30.5f}, {255, 255, 255, 255}},
        {"stretched and see-through", true, {3, 9, 50, 22}, {90, 200, 255, 160}},
        {"translucent plain colour", false, {2.5f, 5, 44, 37}, {30, 200, 90, 140}},
    };
    for (const Case& c : cases) {
        SDL_Texture* tex = c.textured ? source : nullptr;
        std::vector<uint32_t> want = Picture([&] { Direct(tex, c.rect, c.color); });
        // The first sighting is the caller's to draw; the second comes from the cache.
        EXPECT_FALSE(cache->Draw(tex, 1, c.rect, c.color)) << c.what;
        std::vector<uint32_t> got = Picture([&] { EXPECT_TRUE(cache->Draw(tex, 1, c.rect, c.color)) << c.what; });
        EXPECT_LE(Distance(want, got), 2) << c.what;
        cache->EndFrame();
    }
}

TEST_F(RectCacheTest, NewPixelsAreNeverShownFromAStaleCopy) {
    const SDL_FRect r{4, 4, 40, 40};
    const SDL_Color tint{255, 200, 200, 255};
    cache->Draw(source, 1, r, tint);
    cache->Draw(source, 1, r, tint);  // made
    Fill(1);                          // the texture's next version
    std::vector<uint32_t> want = Picture([&] { Direct(source, r, tint); });
    std::vector<uint32_t> got = Picture([&] {
        if (!cache->Draw(source, 2, r, tint)) Direct(source, r, tint);
    });
    EXPECT_LE(Distance(want, got), 2);
    // What is not drawn for a frame is let go.
    cache->EndFrame();
    cache->EndFrame();
    EXPECT_EQ(cache->size(), 0u);
    // An opaque fill and an untinted copy at the texture's own size are fast already.
    EXPECT_FALSE(cache->Draw(nullptr, 1, r, {10, 20, 30, 255}));
    EXPECT_FALSE(cache->Draw(source, 1, {0, 0, 16, 16}, {255, 255, 255, 255}));
    EXPECT_EQ(cache->size(), 0u);
}

}  // namespace
}  // namespace eng::test
