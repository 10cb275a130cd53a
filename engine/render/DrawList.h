#pragma once
// The frame's draws, in screen pixels (origin top-left, y down), sorted once and then executed.
//
// Sprites seen by cameras and anything another system submits (the interface's images, texts,
// masks) go into the same list, so they interleave by one rule:
//   pass (cameras by depth, then the overlay), sorting layer, order in layer,
//   depth (larger z is farther: drawn first), texture (fewer switches), submission order.
// A submitter fills a DrawOrder: `pass` from RenderSystem::PassOf(camera) for content that belongs
// with a camera's sprites, or kOverlayPass for screen-space content drawn after every camera.
// Each draw may carry a clip rectangle in screen pixels (rectangular masks).
#include <SDL2/SDL_render.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace tt {

class Texture;
class BlurCapture;

struct DrawOrder {
    static constexpr int kOverlayPass = 1 << 20;
    int pass = kOverlayPass;
    int layer = 1;  // SortingLayers id
    int order = 0;
    float depth = 0;
};

struct DrawCommand {
    enum class Kind : std::uint8_t { Texture, Rect, Geometry, Capture };
    Kind kind = Kind::Texture;
    DrawOrder sort;
    std::uint32_t sequence = 0;
    const Texture* texture = nullptr;
    SDL_Rect source{0, 0, 0, 0};
    SDL_FRect dest{0, 0, 0, 0};
    float angle = 0;  // degrees clockwise on screen, about `center` (relative to dest)
    SDL_FPoint center{0, 0};
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    Color color{};
    bool clipped = false;
    SDL_Rect clip{0, 0, 0, 0};
    std::uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    BlurCapture* capture = nullptr;
};

class DrawList {
public:
    void Clear();

    void AddTexture(const DrawOrder& order, const Texture& texture, const SDL_Rect& source,
                    const SDL_FRect& dest, float angle, SDL_FPoint center, SDL_RendererFlip flip, Color color,
                    const SDL_Rect* clip = nullptr);
    // A filled rectangle (colour with alpha).
    void AddRect(const DrawOrder& order, const SDL_FRect& rect, Color color, const SDL_Rect* clip = nullptr);
    // Triangles (radial fills, sliced images...). Vertex positions in screen pixels; texture may be null.
    void AddGeometry(const DrawOrder& order, const Texture* texture, std::span<const SDL_Vertex> vertices,
                     std::span<const int> indices, const SDL_Rect* clip = nullptr);
    // At this point of the frame, everything drawn to the screen so far is captured, blurred, into
    // `capture` (see BlurCapture.h); draws after it may show the result.
    void AddCapture(const DrawOrder& order, BlurCapture& capture);

    // Sorts by the rule above; stable for equal keys.
    void Sort();

    const std::vector<DrawCommand>& Commands() const { return commands_; }
    const std::vector<SDL_Vertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }
    std::size_t Size() const { return commands_.size(); }

private:
    DrawCommand& Push(DrawCommand::Kind kind, const DrawOrder& order, const SDL_Rect* clip);

    std::vector<DrawCommand> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace tt
