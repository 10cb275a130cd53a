// Batched drawing must give the very picture that one call per draw gives, on the renderer the
// game draws with (OpenGL, off screen).
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/DrawListRenderer.h"
#include "engine/render/Texture.h"

namespace tt {
namespace {

constexpr int kWidth = 360, kHeight = 640;

// Owns a hidden OpenGL window, its renderer and two texture pages. Scene builds the draw list, and
// Draw renders it with batching on or off and returns the pixels, so a test can compare both ways
// on the same renderer.
class DrawBatchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Override priority makes this win over a video driver set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // Skipping in SetUp keeps the test body from running, but TearDown still runs, which is
        // why it checks the window and renderer for null.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
        window_ = SDL_CreateWindow("batch", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) GTEST_SKIP() << "no OpenGL renderer off screen: " << SDL_GetError();
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        // Two pages with soft edges and a pattern, so that any shift of a corner shows.
        for (int page = 0; page < 2; ++page) {
            SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
            auto* pixels = static_cast<std::uint8_t*>(s->pixels);
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 64; ++x) {
                    // Rows are stepped by the surface's pitch, which may be larger than 64 * 4
                    // bytes.
                    std::uint8_t* p = pixels + y * s->pitch + x * 4;
                    p[0] = static_cast<std::uint8_t>(x * 4);
                    p[1] = static_cast<std::uint8_t>(y * 4);
                    // Squares of 8 pixels alternate between 0 and 200, and the second page adds
                    // 55, so the largest value, 255, still fits the byte.
                    p[2] = static_cast<std::uint8_t>(((x / 8 + y / 8) % 2) * 200 + page * 55);
                    // Alpha rises from 0 within each 32 pixel tile and is capped: x = 10, y = 12
                    // would give 160 + 96 = 256 and becomes 255.
                    p[3] = static_cast<std::uint8_t>(std::min(255, (x % 32) * 16 + (y % 32) * 8));
                }
            pages_.push_back(Texture::FromSurface(renderer_, s));
            SDL_FreeSurface(s);
        }
    }
    void TearDown() override {
        // The textures were made by the renderer, so they are let go before it is destroyed.
        pages_.clear();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A frame like a level's: runs of sprites of one page, turned, flipped, tinted, faded, some
    // clipped, with rectangles and triangles between them.
    DrawList Scene() const {
        DrawList list;
        // The fixed seed makes each call build the same list. Both renderings and the count of
        // draws in the test depend on that.
        std::mt19937 random(7);
        auto uniform = [&](float low, float high) {
            return std::uniform_real_distribution<float>(low, high)(random);
        };
        const SDL_Rect clip{40, 100, 200, 300};
        for (int i = 0; i < 400; ++i) {
            // Steps up every 50 draws while the page changes every 37, so runs of one page are
            // also cut by a change of order.
            DrawOrder order{DrawOrder::kOverlayPass, 1, i / 50, 0};
            const Texture& page = *pages_[static_cast<std::size_t>((i / 37) % 2)];
            // Reaches at most x = 24 + 32 = 56 and y = 16 + 32 = 48, inside the 64 pixel page.
            const SDL_Rect source{(i % 4) * 8, (i % 3) * 8, 16 + (i % 3) * 8, 16 + (i % 2) * 16};
            // Values in braces are worked out from left to right, so the random numbers land in
            // the same fields each time. As function arguments their order would be open.
            const SDL_FRect dest{uniform(-20, kWidth), uniform(-20, kHeight), uniform(8, 90), uniform(8, 90)};
            const float angle = i % 5 == 0 ? 0 : uniform(-180, 180);
            const SDL_FPoint center{dest.w * uniform(0, 1), dest.h * uniform(0, 1)};
            // The remainders 0 to 3 stand for no flip, horizontal, vertical and both together.
            const auto flip = static_cast<SDL_RendererFlip>(i % 4);
            const Color color{static_cast<std::uint8_t>(155 + i % 100), 255,
                              static_cast<std::uint8_t>(200 + i % 55),
                              static_cast<std::uint8_t>(i % 7 == 0 ? 128 : 255)};
            // Every third group of 20 draws is clipped, starting with 20 to 39, so the clip goes
            // on and off within a run of one page.
            const bool clipped = (i / 20) % 3 == 1;
            list.AddTexture(order, page, source, dest, angle, center, flip, color, clipped ? &clip : nullptr);
            if (i % 61 == 0)
                list.AddRect(order, {uniform(0, 300), uniform(0, 600), 40, 30}, {20, 40, 200, 120});
            if (i % 43 == 0) {
                const float x = uniform(0, 300), y = uniform(0, 600);
                const SDL_Vertex v[] = {{{x, y}, {255, 255, 255, 255}, {0, 0}},
                                        {{x + 50, y + 5}, {255, 200, 200, 255}, {1, 0}},
                                        {{x + 20, y + 60}, {200, 255, 200, 200}, {0.5f, 1}}};
                const int indices[] = {0, 1, 2};
                // Odd draws take their triangle from the page, even ones are plain colour, so both
                // kinds have to fit in between the sprites.
                list.AddGeometry(order, i % 2 ? &page : nullptr, v, indices);
            }
        }
        list.Sort();
        return list;
    }

    std::vector<std::uint32_t> Draw(bool batching, RenderStats& stats) {
        DrawListRenderer executor(renderer_);
        executor.SetBatching(batching);
        SDL_SetRenderDrawColor(renderer_, 30, 30, 30, 255);
        SDL_RenderClear(renderer_);
        const DrawList list = Scene();
        stats = executor.Execute(list, {}, kWidth, kHeight);
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth * kHeight));
        // Read before presenting, because the contents of the back buffer are undefined
        // afterwards.
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kWidth * 4);
        SDL_RenderPresent(renderer_);
        return pixels;
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<std::shared_ptr<Texture>> pages_;
};

TEST_F(DrawBatchTest, BatchedFrameIsThePictureOfOneCallPerDrawInFewerCalls) {
    RenderStats single, batched;
    const std::vector<std::uint32_t> expected = Draw(false, single);
    const std::vector<std::uint32_t> actual = Draw(true, batched);
    std::size_t differing = 0;
    // Each comparison adds 0 or 1, which gives the number of differing pixels. A single one fails
    // the test, since the pictures must match exactly and not just closely.
    for (std::size_t i = 0; i < expected.size(); ++i) differing += expected[i] != actual[i];
    EXPECT_EQ(differing, 0u) << "pixels that differ out of " << expected.size();
    // Without batching each item of the list costs one call, which gives the measure for the next
    // check: batching must need less than a fifth of it.
    EXPECT_EQ(single.drawCalls, static_cast<int>(Scene().Size()));
    EXPECT_LT(batched.drawCalls * 5, single.drawCalls);
    EXPECT_EQ(single.failedCalls + batched.failedCalls, 0);
}

// SDL refuses (and draws nothing for) triangles whose texture coordinates leave 0..1 even by a
// rounding error; the renderer counts such calls, batched or not, where before they vanished unseen.
TEST_F(DrawBatchTest, ADrawCallSdlRefusesIsCounted) {
    for (const bool batching : {false, true}) {
        // A new executor for each mode, so neither the batching setting nor any count carries over
        // to the other.
        DrawListRenderer executor(renderer_);
        executor.SetBatching(batching);
        DrawList list;
        const DrawOrder order{DrawOrder::kOverlayPass, 1, 0, 0};
        // The first vertex has a texture coordinate just below 0, the size of a rounding error;
        // the other coordinates are in range.
        const SDL_Vertex v[] = {{{0, 0}, {255, 255, 255, 255}, {-1e-7f, 0}},
                                {{50, 0}, {255, 255, 255, 255}, {1, 0}},
                                {{0, 50}, {255, 255, 255, 255}, {0, 1}}};
        const int indices[] = {0, 1, 2};
        list.AddGeometry(order, pages_[0].get(), v, indices);
        list.Sort();
        EXPECT_EQ(executor.Execute(list, {}, kWidth, kHeight).failedCalls, 1) << "batching " << batching;
    }
}

}  // namespace
}  // namespace tt
