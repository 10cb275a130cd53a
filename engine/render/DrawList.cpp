/*
 * Collects one frame's draws and sorts them into execution order. The Add methods go through Push,
 * which stamps the shared fields, and then fill in what their kind needs. Geometry is copied into
 * shared vertex and index arrays, while textures and captures are kept as plain pointers that must
 * stay valid until the list has been executed.
 */
#include "engine/render/DrawList.h"

#include <algorithm>

#include "engine/render/Texture.h"

namespace tt {

void DrawList::Clear() {
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

// The returned reference is good only until the next Push, which may move the commands.
DrawCommand& DrawList::Push(DrawCommand::Kind kind, const DrawOrder& order, const SDL_Rect* clip) {
    DrawCommand& c = commands_.emplace_back();
    c.kind = kind;
    c.sort = order;
    // Submission number, taken before sorting moves the command; Sort uses it as the last
    // tie-break.
    c.sequence = static_cast<std::uint32_t>(commands_.size() - 1);
    if (clip) {
        c.clipped = true;
        c.clip = *clip;
    }
    return c;
}

void DrawList::AddTexture(const DrawOrder& order, const Texture& texture, const SDL_Rect& source,
                          const SDL_FRect& dest, float angle, SDL_FPoint center, SDL_RendererFlip flip,
                          Color color, const SDL_Rect* clip) {
    DrawCommand& c = Push(DrawCommand::Kind::Texture, order, clip);
    c.texture = &texture;
    c.source = source;
    c.dest = dest;
    c.angle = angle;
    c.center = center;
    c.flip = flip;
    c.color = color;
}

void DrawList::AddRect(const DrawOrder& order, const SDL_FRect& rect, Color color, const SDL_Rect* clip) {
    DrawCommand& c = Push(DrawCommand::Kind::Rect, order, clip);
    c.dest = rect;
    c.color = color;
}

void DrawList::AddGeometry(const DrawOrder& order, const Texture* texture,
                           std::span<const SDL_Vertex> vertices, std::span<const int> indices,
                           const SDL_Rect* clip) {
    DrawCommand& c = Push(DrawCommand::Kind::Geometry, order, clip);
    c.texture = texture;
    // Offsets are recorded before the copy. Indices stay relative to the command's own vertices:
    // after 4 stored vertices, firstVertex is 4 but an index of 0 remains 0.
    c.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    c.vertexCount = static_cast<std::uint32_t>(vertices.size());
    c.firstIndex = static_cast<std::uint32_t>(indices_.size());
    c.indexCount = static_cast<std::uint32_t>(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
}

void DrawList::AddCapture(const DrawOrder& order, BlurCapture& capture) {
    DrawCommand& c = Push(DrawCommand::Kind::Capture, order, nullptr);
    c.capture = &capture;
}

// std::sort is not stable by itself; comparing `sequence` last gives equal keys their submission
// order.
void DrawList::Sort() {
    std::sort(commands_.begin(), commands_.end(), [](const DrawCommand& a, const DrawCommand& b) {
        if (a.sort.pass != b.sort.pass) return a.sort.pass < b.sort.pass;
        if (a.sort.layer != b.sort.layer) return a.sort.layer < b.sort.layer;
        if (a.sort.order != b.sort.order) return a.sort.order < b.sort.order;
        if (a.sort.depth != b.sort.depth) return a.sort.depth > b.sort.depth;
        // Commands without a texture count as 0, the lowest id. A capture therefore precedes a
        // texture draw with the same key that was added after it.
        const std::uint32_t ta = a.texture ? a.texture->Id() : 0;
        const std::uint32_t tb = b.texture ? b.texture->Id() : 0;
        if (ta != tb) return ta < tb;
        return a.sequence < b.sequence;
    });
}

}  // namespace tt
