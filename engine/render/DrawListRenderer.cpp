/*
 * Executes a sorted DrawList, pass by pass and then the overlay on the screen, joining
 * neighbouring draws into single SDL geometry calls where it can. Submit either adds a command to
 * the pending batch or flushes that batch and calls Draw, so the list order is kept. A State
 * remembers the clip and texture last applied and has to be reset whenever the target changes. For
 * a capture command, Execute stops, lets Capture replay the earlier screen draws into a small
 * texture, and then resumes the pass.
 */
#include "engine/render/DrawListRenderer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/render/BlurCapture.h"
#include "engine/render/Texture.h"

namespace tt {
namespace {

// A copy whose source reaches outside its texture is cut by SDL (and its destination with it):
// such a draw keeps its own call.
bool Batchable(const DrawCommand& c) {
    // Geometry already consists of triangles. Rects and captures are refused below, before
    // c.texture is read, since that pointer may be null for them.
    if (c.kind == DrawCommand::Kind::Geometry) return true;
    if (c.kind != DrawCommand::Kind::Texture) return false;
    const SDL_Rect& s = c.source;
    // In a 128 pixel wide texture, x = 96 with w = 32 just fits, while w = 40 ends at 136 and gets
    // its own call.
    return s.x >= 0 && s.y >= 0 && s.w > 0 && s.h > 0 && s.x + s.w <= c.texture->Width() &&
           s.y + s.h <= c.texture->Height();
}

// Two unclipped draws match whatever their stored rectangles hold.
bool SameClip(const DrawCommand& c, bool clipped, const SDL_Rect& clip) {
    return c.clipped == clipped && (!clipped || (c.clip.x == clip.x && c.clip.y == clip.y &&
                                                 c.clip.w == clip.w && c.clip.h == clip.h));
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name)
        batching_ = std::string_view(info.name) != "software";
}

// Maps a pass number to its camera pass; numbers outside the span, such as kOverlayPass, mean the
// screen.
const RenderPass& DrawListRenderer::PassFor(int pass, std::span<const RenderPass> passes) const {
    if (pass >= 0 && pass < static_cast<int>(passes.size())) return passes[static_cast<std::size_t>(pass)];
    return screen_;
}

RenderStats DrawListRenderer::Execute(const DrawList& list, std::span<const RenderPass> passes, int width,
                                      int height) {
    RenderStats stats;
    // The overlay pass does not clear, so what the cameras drew on the screen stays beneath it.
    screen_ = RenderPass{nullptr, width, height, false, {}};
    // Untextured triangles take the renderer's draw blend mode, which a fresh renderer has off.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const auto& commands = list.Commands();
    std::size_t next = 0;
    State state;
    auto startPass = [&](const RenderPass& pass) {
        SDL_SetRenderTarget(renderer_, pass.target);
        SDL_RenderSetClipRect(renderer_, nullptr);
        // A fresh State makes the next draw set its clip again, because the clip was just removed.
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
        // Relies on the list being sorted by pass: `next` only moves forward. The overlay round
        // takes whatever is left, including commands whose pass number is beyond the last camera.
        while (next < commands.size() && (overlay || commands[next].sort.pass <= p)) {
            const DrawCommand& c = commands[next];
            if (c.kind == DrawCommand::Kind::Capture) {
                // Pending triangles belong to this pass's target; left in the batch, they would be
                // drawn into the capture's scratch texture.
                Flush(stats);
                Capture(list, passes, next, width, height, *c.capture, stats);
                // Back to this pass's target without clearing what it already holds.
                SDL_SetRenderTarget(renderer_,
                                    overlay ? nullptr : passes[static_cast<std::size_t>(p)].target);
                SDL_RenderSetClipRect(renderer_, nullptr);
                // The replay changed the clip and the textures in use, so the remembered state no
                // longer holds.
                state = State{};
            } else {
                Submit(list, c, 1.0f, state, stats);
            }
            ++next;
        }
        // The batch must go out before the next pass switches the target.
        Flush(stats);
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    stats.commands = static_cast<int>(commands.size());
    return stats;
}

// `state` stores the unscaled clip for comparison, so one State must serve a single scale only.
void DrawListRenderer::ApplyClip(const DrawCommand& c, float scale, State& state) {
    if (!state.first && SameClip(c, state.clipped, state.clip)) return;
    if (c.clipped) {
        SDL_Rect clip = c.clip;
        // The corner rounds down and the size rounds up, so a thin clip keeps at least one pixel.
        // At scale 0.25, x = 10 and w = 21 become 2 and 6.
        if (scale != 1.0f)
            clip = {static_cast<int>(std::floor(static_cast<float>(clip.x) * scale)),
                    static_cast<int>(std::floor(static_cast<float>(clip.y) * scale)),
                    static_cast<int>(std::ceil(static_cast<float>(clip.w) * scale)),
                    static_cast<int>(std::ceil(static_cast<float>(clip.h) * scale))};
        SDL_RenderSetClipRect(renderer_, &clip);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    state.clipped = c.clipped;
    state.clip = c.clip;
    state.first = false;
}

void DrawListRenderer::Submit(const DrawList& list, const DrawCommand& c, float scale, State& state,
                              RenderStats& stats) {
    if (!batching_ || !Batchable(c)) {
        // What was batched earlier must be drawn first, or this command would end up beneath it.
        Flush(stats);
        Draw(list, c, scale, state, stats);
        return;
    }
    // A non-empty batch means ApplyClip has run since the last reset, so `state` describes the
    // batch's clip. Joining needs the same texture and the same clip, because one SDL call has
    // just one of each.
    const bool joins =
        !batchIndices_.empty() && c.texture == batchTexture_ && SameClip(c, state.clipped, state.clip);
    if (!joins) {
        // Flush comes before ApplyClip because the queued triangles still need the old clip.
        Flush(stats);
        ApplyClip(c, scale, state);
        // Untextured draws leave state.texture alone: texture A, plain triangles, then A again
        // counts no switch, and neither does the first texture after a reset.
        if (c.texture && c.texture != state.texture) {
            if (state.texture) ++stats.textureSwitches;
            state.texture = c.texture;
        }
        batchTexture_ = c.texture;
    }
    if (c.kind == DrawCommand::Kind::Texture)
        AppendQuad(c, scale);
    else
        AppendGeometry(list, c, scale);
}

void DrawListRenderer::Check(int result, RenderStats& stats) {
    // Takes SDL's return code, where 0 is success. Every failure is counted, even after the single
    // warning.
    if (result == 0) return;
    ++stats.failedCalls;
    // SDL draws nothing for a refused call (a texture coordinate a hair outside 0..1 is enough),
    // and with batching that is every sprite of the batch: say so once, not every frame.
    if (warnedOfFailure_) return;
    warnedOfFailure_ = true;
    log::Warning("drawing: SDL refused a draw call, which draws nothing: {}", SDL_GetError());
}

// Sends the pending batch as one call and empties it; does nothing when there is none. The clip
// and target must still be those the batch was built for.
void DrawListRenderer::Flush(RenderStats& stats) {
    if (batchIndices_.empty()) return;
    // Tints travel in the vertices, so the texture's own modulation is set to white.
    if (batchTexture_) batchTexture_->SetModulation(Color::White());
    Check(SDL_RenderGeometry(renderer_, batchTexture_ ? batchTexture_->Get() : nullptr, batchVertices_.data(),
                             static_cast<int>(batchVertices_.size()), batchIndices_.data(),
                             static_cast<int>(batchIndices_.size())),
          stats);
    ++stats.drawCalls;
    // Clearing keeps the allocated memory for the next batch.
    batchVertices_.clear();
    batchIndices_.clear();
    batchTexture_ = nullptr;
}

// The corners exactly as SDL computes them for SDL_RenderCopyExF on renderers that draw copies as
// triangles (its OpenGL ones): a plain copy when there is neither a turn nor a flip, else the
// mirrored corners turned about the centre in single precision.
void DrawListRenderer::AppendQuad(const DrawCommand& c, float scale) {
    const SDL_FRect dest{c.dest.x * scale, c.dest.y * scale, c.dest.w * scale, c.dest.h * scale};
    const float textureW = static_cast<float>(c.texture->Width());
    const float textureH = static_cast<float>(c.texture->Height());
    const float minu = static_cast<float>(c.source.x) / textureW;
    const float minv = static_cast<float>(c.source.y) / textureH;
    const float maxu = static_cast<float>(c.source.x + c.source.w) / textureW;
    const float maxv = static_cast<float>(c.source.y + c.source.h) / textureH;
    const SDL_Color color{c.color.r, c.color.g, c.color.b, c.color.a};
    // Taken before the corners are added; it is the offset of this quad's indices within the
    // batch.
    const int first = static_cast<int>(batchVertices_.size());
    const double turns = static_cast<double>(c.angle) / 360;
    // True for whole turns only: 720 degrees gives 2.0 and takes the plain path, while 90 gives
    // 0.25 and does not.
    if (c.flip == SDL_FLIP_NONE && static_cast<double>(static_cast<int>(turns)) == turns) {
        // SDL's plain copy.
        const float minx = dest.x, miny = dest.y, maxx = dest.x + dest.w, maxy = dest.y + dest.h;
        batchVertices_.push_back({{minx, miny}, color, {minu, minv}});
        batchVertices_.push_back({{maxx, miny}, color, {maxu, minv}});
        batchVertices_.push_back({{maxx, maxy}, color, {maxu, maxv}});
        batchVertices_.push_back({{minx, maxy}, color, {minu, maxv}});
    } else {
        const float radians = static_cast<float>((M_PI * static_cast<double>(c.angle)) / 180.0);
        const float s = SDL_sinf(radians);
        const float co = SDL_cosf(radians);
        // `center` is relative to dest, so it is scaled and then moved to the target's
        // coordinates.
        const float centerX = c.center.x * scale + dest.x;
        const float centerY = c.center.y * scale + dest.y;
        // A flip mirrors the corners; then the turn about the centre.
        const bool flipX = (c.flip & SDL_FLIP_HORIZONTAL) != 0;
        const bool flipY = (c.flip & SDL_FLIP_VERTICAL) != 0;
        // Corners are measured from the centre, and a flip swaps the edges while the texture
        // coordinates stay. With dest.x = 100, w = 40 and center.x = 20, the edges are -20 and 20;
        // flipped, the texture's left edge goes to +20, which is x = 140.
        const float minx = (flipX ? dest.x + dest.w : dest.x) - centerX;
        const float maxx = (flipX ? dest.x : dest.x + dest.w) - centerX;
        const float miny = (flipY ? dest.y + dest.h : dest.y) - centerY;
        const float maxy = (flipY ? dest.y : dest.y + dest.h) - centerY;
        const auto corner = [&](float x, float y, float u, float v) {
            // Because y points down, positive angles turn clockwise: at 90 degrees the offset (20,
            // 0) becomes (0, 20), below the centre.
            batchVertices_.push_back(
                {{(co * x - s * y) + centerX, (s * x + co * y) + centerY}, color, {u, v}});
        };
        corner(minx, miny, minu, minv);
        corner(maxx, miny, maxu, minv);
        corner(maxx, maxy, maxu, maxv);
        corner(minx, maxy, minu, maxv);
    }
    // The two triangles in the order SDL's OpenGL renderers use for a copy.
    for (const int i : {0, 1, 3, 1, 3, 2}) batchIndices_.push_back(first + i);
}

// Copies the command's triangles into the batch and shifts their indices, which count from the
// command's own first vertex: with 8 vertices already batched, index 2 becomes 10.
void DrawListRenderer::AppendGeometry(const DrawList& list, const DrawCommand& c, float scale) {
    const int first = static_cast<int>(batchVertices_.size());
    const SDL_Vertex* vertices = list.Vertices().data() + c.firstVertex;
    for (std::uint32_t i = 0; i < c.vertexCount; ++i) {
        SDL_Vertex v = vertices[i];
        v.position = {v.position.x * scale, v.position.y * scale};
        batchVertices_.push_back(v);
    }
    const int* indices = list.Indices().data() + c.firstIndex;
    for (std::uint32_t i = 0; i < c.indexCount; ++i) batchIndices_.push_back(first + indices[i]);
}

// Issues one command immediately. Submit has flushed the batch before calling it, so nothing older
// is still waiting.
void DrawListRenderer::Draw(const DrawList& list, const DrawCommand& c, float scale, State& state,
                            RenderStats& stats) {
    ApplyClip(c, scale, state);
    if (c.texture && c.texture != state.texture) {
        if (state.texture) ++stats.textureSwitches;
        state.texture = c.texture;
    }
    ++stats.drawCalls;
    switch (c.kind) {
        case DrawCommand::Kind::Texture: {
            // A copy call has no vertex colours, so the tint is set on the texture before each
            // one.
            c.texture->SetModulation(c.color);
            const SDL_FRect dest{c.dest.x * scale, c.dest.y * scale, c.dest.w * scale, c.dest.h * scale};
            const SDL_FPoint center{c.center.x * scale, c.center.y * scale};
            Check(SDL_RenderCopyExF(renderer_, c.texture->Get(), &c.source, &dest, c.angle, &center, c.flip),
                  stats);
            break;
        }
        case DrawCommand::Kind::Rect: {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
            const SDL_FRect rect{c.dest.x * scale, c.dest.y * scale, c.dest.w * scale, c.dest.h * scale};
            Check(SDL_RenderFillRectF(renderer_, &rect), stats);
            break;
        }
        case DrawCommand::Kind::Geometry: {
            const SDL_Vertex* vertices = list.Vertices().data() + c.firstVertex;
            const int* indices = list.Indices().data() + c.firstIndex;
            if (c.texture) c.texture->SetModulation(Color::White());
            if (scale == 1.0f) {
                Check(SDL_RenderGeometry(renderer_, c.texture ? c.texture->Get() : nullptr, vertices,
                                         static_cast<int>(c.vertexCount), indices,
                                         static_cast<int>(c.indexCount)),
                      stats);
            } else {
                // Scales a copy: the list is const, and the same vertices are still needed at full
                // size for the screen.
                std::vector<SDL_Vertex> scaled(vertices, vertices + c.vertexCount);
                for (SDL_Vertex& v : scaled) v.position = {v.position.x * scale, v.position.y * scale};
                Check(SDL_RenderGeometry(renderer_, c.texture ? c.texture->Get() : nullptr, scaled.data(),
                                         static_cast<int>(scaled.size()), indices,
                                         static_cast<int>(c.indexCount)),
                      stats);
            }
            break;
        }
        // Captures are handled in Execute and skipped during a replay, so there is nothing to
        // draw.
        case DrawCommand::Kind::Capture:
            break;
    }
}

// Repeats the screen draws before index `upTo` at reduced size and hands the picture to
// BlurCapture::Finish. The caller must flush first and afterwards restore its target, clip and
// State. Calls made by the replay add to the same statistics.
void DrawListRenderer::Capture(const DrawList& list, std::span<const RenderPass> passes, std::size_t upTo,
                               int width, int height, BlurCapture& capture, RenderStats& stats) {
    const int downscale = std::max(1, capture.Settings().downscale);
    // The same rounding up as in PrepareResult: 720x1280 at downscale 4 gives 180x320 and a scale
    // of 0.25.
    const int w = std::max(1, (width + downscale - 1) / downscale);
    const int h = std::max(1, (height + downscale - 1) / downscale);
    std::shared_ptr<Texture> scratch;
    try {
        scratch = capture.ScratchFor(renderer_, w, h);
    } catch (const std::exception& e) {
        log::Warning("blur capture: {}", e.what());
        // Finish is not reached, so an earlier result keeps its pixels.
        return;
    }
    const float scale = static_cast<float>(w) / static_cast<float>(width);
    SDL_SetRenderTarget(renderer_, scratch->Get());
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // Replay what reached the screen so far, pass by pass with their clears.
    const auto& commands = list.Commands();
    // Passes after the one holding the capture have not been drawn yet, so the replay ends there.
    const int lastPass = upTo < commands.size() ? commands[upTo].sort.pass : DrawOrder::kOverlayPass;
    std::size_t i = 0;
    for (int p = 0; p <= static_cast<int>(passes.size()); ++p) {
        const bool overlay = p == static_cast<int>(passes.size());
        const int passId = overlay ? DrawOrder::kOverlayPass : p;
        if (passId > lastPass) break;
        const RenderPass& pass = PassFor(passId, passes);
        State state;
        SDL_RenderSetClipRect(renderer_, nullptr);
        // Passes that draw into a texture are left out, as their pictures do not go directly to
        // the screen.
        if (pass.target == nullptr && pass.clear) {
            SDL_SetRenderDrawColor(renderer_, pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, 255);
            SDL_RenderClear(renderer_);
        }
        // `i` also moves past the commands of skipped passes, so the next pass starts at its own
        // first command.
        for (; i < upTo && (overlay || commands[i].sort.pass <= p); ++i) {
            const DrawCommand& c = commands[i];
            // Earlier captures are not run again; draws that show their results are replayed like
            // others.
            if (pass.target == nullptr && c.kind != DrawCommand::Kind::Capture)
                Submit(list, c, scale, state, stats);
        }
        // Must happen before the next pass clears the scratch texture, or this pass's last draws
        // would land on top of that clear.
        Flush(stats);
    }
    capture.Finish(renderer_, scratch->Get(), w, h);
    ++stats.captures;
}

}  // namespace tt
