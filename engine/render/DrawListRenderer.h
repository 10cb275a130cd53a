#pragma once
// Executes a sorted DrawList on an SDL_Renderer: one pass per camera (its target, its clear) and
// then the overlay pass on the screen. Clip rectangles and texture modulation are only changed when
// they differ from the previous draw.
//
// Batching: consecutive sprites and triangles of one texture (an atlas page: its blend mode is the
// texture's) under one clip go out as one SDL_RenderGeometry call, in their sorted order, with the
// same corners SDL itself computes for a turned, flipped copy, so the picture stays the same. The
// software renderer draws copies and triangles differently (rotation by resampling), so there
// every draw stays one call.
#include <SDL2/SDL_render.h>

#include <span>
#include <vector>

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
    int failedCalls = 0;  // draw calls SDL refused (and drew nothing for)
};

class DrawListRenderer {
public:
    // Batches unless the renderer is SDL's software renderer.
    explicit DrawListRenderer(SDL_Renderer* renderer);

    // For comparisons: one SDL call per draw.
    void SetBatching(bool on) { batching_ = on; }
    bool Batching() const { return batching_; }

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
    // Draws `c` now, or adds it to the pending batch.
    void Submit(const DrawList& list, const DrawCommand& c, float scale, State& state, RenderStats& stats);
    // Sends the pending batch.
    void Flush(RenderStats& stats);
    void ApplyClip(const DrawCommand& c, float scale, State& state);
    void Draw(const DrawList& list, const DrawCommand& c, float scale, State& state, RenderStats& stats);
    void AppendQuad(const DrawCommand& c, float scale);
    void AppendGeometry(const DrawList& list, const DrawCommand& c, float scale);
    void Capture(const DrawList& list, std::span<const RenderPass> passes, std::size_t upTo, int width,
                 int height, BlurCapture& capture, RenderStats& stats);
    const RenderPass& PassFor(int pass, std::span<const RenderPass> passes) const;
    // Counts a failed SDL draw call and warns of the first.
    void Check(int result, RenderStats& stats);

    SDL_Renderer* renderer_;
    RenderPass screen_{};
    bool batching_ = true;
    bool warnedOfFailure_ = false;
    // The pending batch: one texture (or none), one clip.
    const Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
};

}  // namespace tt
