// Untextured triangles (a tint, a radial fill) blend with what lies below by their alpha on the
// renderer the game draws with (OpenGL, off screen), whatever draw blend mode the program that
// made the renderer left it in.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/render/DrawList.h"
#include "engine/render/DrawListRenderer.h"

namespace tt {
namespace {

TEST(DrawListBlend, UntexturedTrianglesBlendByTheirAlpha) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("blend", 0, 0, 8, 8, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    // A fresh renderer draws without blending until told otherwise.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) GTEST_SKIP() << "no OpenGL renderer off screen: " << SDL_GetError();
    SDL_SetRenderDrawColor(renderer, 200, 200, 200, 255);
    SDL_RenderClear(renderer);
    DrawList list;
    const SDL_Color half{0, 0, 0, 128};
    const std::array<SDL_Vertex, 4> v{SDL_Vertex{{0, 0}, half, {0, 0}}, SDL_Vertex{{8, 0}, half, {0, 0}},
                                      SDL_Vertex{{8, 8}, half, {0, 0}}, SDL_Vertex{{0, 8}, half, {0, 0}}};
    const std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    list.AddGeometry(DrawOrder{}, nullptr, v, indices);
    list.Sort();
    DrawListRenderer(renderer).Execute(list, {}, 8, 8);
    std::array<std::uint8_t, 4> pixel{};
    const SDL_Rect at{4, 4, 1, 1};
    ASSERT_EQ(SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_RGBA32, pixel.data(), 4), 0);
    // Half of the grey shows through the half-transparent black.
    EXPECT_NEAR(pixel[0], 100, 3);
    EXPECT_NEAR(pixel[1], 100, 3);
    EXPECT_NEAR(pixel[2], 100, 3);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace tt
