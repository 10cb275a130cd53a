#pragma once
// Executes a sorted DrawList on an SDL_Renderer: one pass per camera (its target, its clear) and
// then the overlay pass on the screen. Clip rectangles and texture modulation are only changed when
// they differ from the previous draw; SDL's own batching merges the rest.
#include <SDL2/SDL.h>

#include <span>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace tt {

struct RenderPass {
    SDL_Texture* target = nullptr;  // null: the screen
    int width = 0, height = 0;      // of the target
    bool clear = false;
    Color clearColor{0, 0, 0, 255};
};

struct RenderStats {
    int commands = 0;
    int drawCalls = 0;
    int textureSwitches = 0;
    int captures = 0;
};

class DrawListRenderer {
public:
    explicit DrawListRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

    // `passes[i]` serves the commands of pass i; commands of DrawOrder::kOverlayPass (or of a pass
    // without an entry) go to the screen of `width` x `height` pixels.
    RenderStats Execute(const DrawList& list, std::span<const RenderPass> passes, int width, int height);

private:
    struct State {
        const Texture* texture = nullptr;
        bool clipped = false;
        SDL_Rect clip{0, 0, 0, 0};
        bool first = true;
    };
    void Draw(const DrawList& list, const DrawCommand& c, float scale, State& state, RenderStats& stats);
    void Capture(const DrawList& list, std::span<const RenderPass> passes, std::size_t upTo, int width,
                 int height, BlurCapture& capture, RenderStats& stats);
    const RenderPass& PassFor(int pass, std::span<const RenderPass> passes) const;

    SDL_Renderer* renderer_;
    RenderPass screen_{};
};

}  // namespace tt
