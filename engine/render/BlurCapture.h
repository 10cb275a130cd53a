#pragma once
// A blurred copy of what the frame has drawn so far, for popup backgrounds.
//
// Cheap and smooth: the draws are repeated into a small target (1/downscale of the screen, where
// drawing is nearly free), read back, blurred on the CPU with a few box passes (three box passes
// approach a Gaussian), uploaded, and shown stretched with linear filtering, which hides the
// low resolution. The result stays until the next capture.
#include <SDL2/SDL_render.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Sprite.h"

namespace tt {

class Texture;

struct BlurSettings {
    int downscale = 4;  // the capture is this many times smaller than the screen
    int radius = 3;     // box radius in capture pixels
    int passes = 3;
};

class BlurCapture {
public:
    explicit BlurCapture(BlurSettings settings = {}) : settings_(settings) {}

    const BlurSettings& Settings() const { return settings_; }
    void SetSettings(BlurSettings settings) { settings_ = settings; }
    // Each kept in its sensible range: downscale and passes at least 1, radius at least 0.
    void SetDownscale(int downscale) { settings_.downscale = downscale < 1 ? 1 : downscale; }
    void SetRadius(int radius) { settings_.radius = radius < 0 ? 0 : radius; }
    void SetPasses(int passes) { settings_.passes = passes < 1 ? 1 : passes; }

    // The last capture (empty before the first). Shown over the whole screen it covers what was
    // captured exactly.
    const std::shared_ptr<Texture>& Result() const { return result_; }
    Sprite ResultSprite(float pixelsPerUnit = 100) const;
    bool HasResult() const { return result_ != nullptr; }
    int Captures() const { return captures_; }

    // Makes sure the result texture exists for a screen of this size, so that draws gathered
    // before the capture runs can already refer to it. Null when it cannot be made.
    const Texture* PrepareResult(SDL_Renderer* renderer, int screenWidth, int screenHeight);

    // Box-blurs ARGB8888 pixels in place (each channel, edges clamped); pure, for any thread.
    static void BoxBlur(std::vector<std::uint32_t>& pixels, int width, int height, int radius, int passes);

private:
    friend class DrawListRenderer;
    // Called by the renderer with the small target already drawn.
    void Finish(SDL_Renderer* renderer, SDL_Texture* target, int width, int height);
    std::shared_ptr<Texture>& ScratchFor(SDL_Renderer* renderer, int width, int height);

    BlurSettings settings_;
    std::shared_ptr<Texture> scratch_;
    std::shared_ptr<Texture> result_;
    std::vector<std::uint32_t> pixels_;
    int captures_ = 0;
};

}  // namespace tt
