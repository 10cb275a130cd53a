#include "engine/render/DrawListRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/BlurCapture.h"
#include "engine/render/Texture.h"

namespace tt {

const RenderPass& DrawListRenderer::PassFor(int pass, std::span<const RenderPass> passes) const {
    if (pass >= 0 && pass < static_cast<int>(passes.size())) return passes[static_cast<std::size_t>(pass)];
    return screen_;
}

RenderStats DrawListRenderer::Execute(const DrawList& list, std::span<const RenderPass> passes, int width,
                                      int height) {
    RenderStats stats;
    screen_ = RenderPass{nullptr, width, height, false, {}};
    const auto& commands = list.Commands();
    std::size_t next = 0;
    State state;
    auto startPass = [&](const RenderPass& pass) {
        SDL_SetRenderTarget(renderer_, pass.target);
        SDL_RenderSetClipRect(renderer_, nullptr);
        state = State{};
        if (pass.clear) {
            SDL_SetRenderDrawColor(renderer_, pass.clearColor.r, pass.clearColor.g, pass.clearColor.b,
                                   pass.clearColor.a);
            SDL_RenderClear(renderer_);
        }
    };
    // Every camera pass runs (and clears) even when it has nothing to draw.
    for (int p = 0; p <= static_cast<int>(passes.size()); ++p) {
        const bool overlay = p == static_cast<int>(passes.size());
        if (!overlay)
            startPass(passes[static_cast<std::size_t>(p)]);
        else
            startPass(screen_);
        while (next < commands.size() && (overlay || commands[next].sort.pass <= p)) {
            const DrawCommand& c = commands[next];
            if (c.kind == DrawCommand::Kind::Capture) {
                Capture(list, passes, next, width, height, *c.capture, stats);
                // Back to this pass's target without clearing what it already holds.
                SDL_SetRenderTarget(renderer_,
                                    overlay ? nullptr : passes[static_cast<std::size_t>(p)].target);
                SDL_RenderSetClipRect(renderer_, nullptr);
                state = State{};
            } else {
                Draw(list, c, 1.0f, state, stats);
            }
            ++next;
        }
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    stats.commands = static_cast<int>(commands.size());
    return stats;
}

void DrawListRenderer::Draw(const DrawList& list, const DrawCommand& c, float scale, State& state,
                            RenderStats& stats) {
    if (state.first || c.clipped != state.clipped ||
        (c.clipped && (c.clip.x != state.clip.x || c.clip.y != state.clip.y || c.clip.w != state.clip.w ||
                       c.clip.h != state.clip.h))) {
        if (c.clipped) {
            SDL_Rect clip = c.clip;
            if (scale != 1.0f)
                clip = {static_cast<int>(std::floor(clip.x * scale)),
                        static_cast<int>(std::floor(clip.y * scale)),
                        static_cast<int>(std::ceil(clip.w * scale)),
                        static_cast<int>(std::ceil(clip.h * scale))};
            SDL_RenderSetClipRect(renderer_, &clip);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        state.clipped = c.clipped;
        state.clip = c.clip;
        state.first = false;
    }
    if (c.texture && c.texture != state.texture) {
        if (state.texture) ++stats.textureSwitches;
        state.texture = c.texture;
    }
    ++stats.drawCalls;
    switch (c.kind) {
        case DrawCommand::Kind::Texture: {
            c.texture->SetModulation(c.color);
            const SDL_FRect dest{c.dest.x * scale, c.dest.y * scale, c.dest.w * scale, c.dest.h * scale};
            const SDL_FPoint center{c.center.x * scale, c.center.y * scale};
            SDL_RenderCopyExF(renderer_, c.texture->Get(), &c.source, &dest, c.angle, &center, c.flip);
            break;
        }
        case DrawCommand::Kind::Rect: {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
            const SDL_FRect rect{c.dest.x * scale, c.dest.y * scale, c.dest.w * scale, c.dest.h * scale};
            SDL_RenderFillRectF(renderer_, &rect);
            break;
        }
        case DrawCommand::Kind::Geometry: {
            const SDL_Vertex* vertices = list.Vertices().data() + c.firstVertex;
            const int* indices = list.Indices().data() + c.firstIndex;
            if (c.texture) c.texture->SetModulation(Color::White());
            if (scale == 1.0f) {
                SDL_RenderGeometry(renderer_, c.texture ? c.texture->Get() : nullptr, vertices,
                                   static_cast<int>(c.vertexCount), indices, static_cast<int>(c.indexCount));
            } else {
                std::vector<SDL_Vertex> scaled(vertices, vertices + c.vertexCount);
                for (SDL_Vertex& v : scaled) v.position = {v.position.x * scale, v.position.y * scale};
                SDL_RenderGeometry(renderer_, c.texture ? c.texture->Get() : nullptr, scaled.data(),
                                   static_cast<int>(scaled.size()), indices, static_cast<int>(c.indexCount));
            }
            break;
        }
        case DrawCommand::Kind::Capture:
            break;
    }
}

void DrawListRenderer::Capture(const DrawList& list, std::span<const RenderPass> passes, std::size_t upTo,
                               int width, int height, BlurCapture& capture, RenderStats& stats) {
    const int downscale = std::max(1, capture.Settings().downscale);
    const int w = std::max(1, (width + downscale - 1) / downscale);
    const int h = std::max(1, (height + downscale - 1) / downscale);
    std::shared_ptr<Texture> scratch;
    try {
        scratch = capture.ScratchFor(renderer_, w, h);
    } catch (const std::exception& e) {
        log::Warning("blur capture: {}", e.what());
        return;
    }
    const float scale = static_cast<float>(w) / static_cast<float>(width);
    SDL_SetRenderTarget(renderer_, scratch->Get());
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Replay what reached the screen so far, pass by pass with their clears.
    const auto& commands = list.Commands();
    const int lastPass = upTo < commands.size() ? commands[upTo].sort.pass : DrawOrder::kOverlayPass;
    std::size_t i = 0;
    for (int p = 0; p <= static_cast<int>(passes.size()); ++p) {
        const bool overlay = p == static_cast<int>(passes.size());
        const int passId = overlay ? DrawOrder::kOverlayPass : p;
        if (passId > lastPass) break;
        const RenderPass& pass = PassFor(passId, passes);
        State state;
        SDL_RenderSetClipRect(renderer_, nullptr);
        if (pass.target == nullptr && pass.clear) {
            SDL_SetRenderDrawColor(renderer_, pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, 255);
            SDL_RenderClear(renderer_);
        }
        for (; i < upTo && (overlay || commands[i].sort.pass <= p); ++i) {
            const DrawCommand& c = commands[i];
            if (pass.target == nullptr && c.kind != DrawCommand::Kind::Capture)
                Draw(list, c, scale, state, stats);
        }
    }
    capture.Finish(renderer_, scratch->Get(), w, h);
    ++stats.captures;
}

}  // namespace tt
