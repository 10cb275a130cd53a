/*
 * Turns a small picture of the frame into a blurred texture. PrepareResult creates the result
 * texture early, so draws can refer to it before its pixels exist. Later the renderer draws into
 * the texture from ScratchFor and calls Finish, which reads the pixels back, blurs them with
 * BoxBlur and uploads them into the result. The scratch and result textures and the pixel buffer
 * are kept between captures and replaced or resized when the size changes.
 */
#include "engine/render/BlurCapture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace tt {
namespace {

// One box pass along a line of `count` pixels spaced `stride` apart, reading `in`, writing `out`.
void BoxLine(const std::uint32_t* in, std::uint32_t* out, int count, int stride, int radius) {
    // The window is the pixel itself plus `radius` on each side: radius 3 gives 7. `sum` holds the
    // four channel totals of the current window, so the cost per pixel does not grow with the
    // radius.
    const int window = radius * 2 + 1;
    std::uint32_t sum[4] = {0, 0, 0, 0};
    auto add = [&](std::uint32_t p, int sign) {
        // A sign of -1 becomes a huge unsigned factor, but the arithmetic wraps modulo 2^32, so
        // the sum still drops by exactly the channel value.
        for (int c = 0; c < 4; ++c) sum[c] += static_cast<std::uint32_t>(sign) * ((p >> (c * 8)) & 0xffu);
    };
    auto at = [&](int i) { return in[static_cast<std::ptrdiff_t>(std::clamp(i, 0, count - 1)) * stride]; };
    for (int i = -radius; i <= radius; ++i) add(at(i), 1);
    for (int i = 0; i < count; ++i) {
        std::uint32_t p = 0;
        // Adding half the window rounds to nearest: with window 7, a sum of 10 gives 13 / 7 = 1
        // and 11 gives 14 / 7 = 2.
        for (int c = 0; c < 4; ++c)
            p |= ((sum[c] + static_cast<std::uint32_t>(window / 2)) / static_cast<std::uint32_t>(window))
                 << (c * 8);
        out[static_cast<std::ptrdiff_t>(i) * stride] = p;
        // The pixel leaving the window is read again here, so `in` and `out` must not overlap.
        add(at(i - radius), -1);
        add(at(i + radius + 1), 1);
    }
}

}  // namespace

void BlurCapture::BoxBlur(std::vector<std::uint32_t>& pixels, int width, int height, int radius, int passes) {
    if (radius <= 0 || width <= 0 || height <= 0) return;
    std::vector<std::uint32_t> temp(pixels.size());
    for (int pass = 0; pass < passes; ++pass) {
        // Rows go into `temp` and columns come back, so each pass ends with its result in
        // `pixels`.
        for (int y = 0; y < height; ++y)
            BoxLine(&pixels[static_cast<std::size_t>(y * width)], &temp[static_cast<std::size_t>(y * width)],
                    width, 1, radius);
        for (int x = 0; x < width; ++x)
            BoxLine(&temp[static_cast<std::size_t>(x)], &pixels[static_cast<std::size_t>(x)], height, width,
                    radius);
    }
}

Sprite BlurCapture::ResultSprite(float pixelsPerUnit) const {
    return result_ ? Sprite::FromTexture(result_, {0.5f, 0.5f}, pixelsPerUnit) : Sprite();
}

std::shared_ptr<Texture>& BlurCapture::ScratchFor(SDL_Renderer* renderer, int width, int height) {
    if (!scratch_ || scratch_->Width() != width || scratch_->Height() != height)
        scratch_ = Texture::CreateTarget(renderer, width, height);
    return scratch_;
}

const Texture* BlurCapture::PrepareResult(SDL_Renderer* renderer, int screenWidth, int screenHeight) {
    const int downscale = std::max(1, settings_.downscale);
    // Rounds up, so 1081 pixels at downscale 4 give 271. DrawListRenderer::Capture must use the
    // same formula: Finish then finds a matching texture and keeps the one that queued draws point
    // to.
    const int w = std::max(1, (screenWidth + downscale - 1) / downscale);
    const int h = std::max(1, (screenHeight + downscale - 1) / downscale);
    if (result_ && result_->Width() == w && result_->Height() == h) return result_.get();
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) {
        log::Warning("blur capture: cannot create the result: {}", SDL_GetError());
        return nullptr;
    }
    result_ = std::make_shared<Texture>(texture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return result_.get();
}

void BlurCapture::Finish(SDL_Renderer* renderer, SDL_Texture* target, int width, int height) {
    pixels_.resize(static_cast<std::size_t>(width * height));
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, target);
    const int read =
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), width * 4);
    SDL_SetRenderTarget(renderer, previous);
    if (read != 0) {
        log::Warning("blur capture: cannot read the frame back: {}", SDL_GetError());
        return;
    }
    BoxBlur(pixels_, width, height, settings_.radius, settings_.passes);
    // Captures are opaque backgrounds: keep what was behind transparent pixels from showing through.
    for (std::uint32_t& p : pixels_) p |= 0xff000000u;
    if (!result_ || result_->Width() != width || result_->Height() != height) {
        SDL_Texture* texture =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
        if (!texture) {
            log::Warning("blur capture: cannot create the result: {}", SDL_GetError());
            return;
        }
        result_ = std::make_shared<Texture>(texture);
    }
    SDL_UpdateTexture(result_->Get(), nullptr, pixels_.data(), width * 4);
    ++captures_;
}

}  // namespace tt
