/*
 * Queues a blur capture and the stretched drawing of its result as a draw source of the render
 * system. Enabling registers the component and requests a capture; each CollectDraws then adds the
 * capture if one is due, followed by the result texture.
 */
#include "engine/render/BlurredBackground.h"

#include "engine/render/Texture.h"
#include "engine/templates/FieldTable.h"

namespace tt {

void BlurredBackground::Describe(FieldTable<BlurredBackground>& t) {
    t.Field("sortingLayer", &BlurredBackground::layer_);
    t.Field("order", &BlurredBackground::order_);
    t.Field("tint", &BlurredBackground::tint_);
    t.Field("screenRect", &BlurredBackground::screenRect_);
    t.Field("live", &BlurredBackground::live_);
    // Registered through the setter, so loaded values pass the range limits in BlurCapture.
    t.Field("downscale", &BlurredBackground::SetDownscale);
    t.Field("radius", &BlurredBackground::SetRadius);
}

void BlurredBackground::SetDownscale(int downscale) {
    capture_.SetDownscale(downscale);
}

void BlurredBackground::SetRadius(int radius) {
    capture_.SetRadius(radius);
}

void BlurredBackground::OnEnable() {
    pending_ = true;
    if (RenderSystem* system = RenderSystem::Current()) system->AddSource(this);
}

void BlurredBackground::OnDisable() {
    if (RenderSystem* system = RenderSystem::Current()) system->RemoveSource(this);
}

void BlurredBackground::CollectDraws(RenderSystem& system, DrawList& list) {
    const DrawOrder order{DrawOrder::kOverlayPass, layer_.id, order_, 0};
    const bool capture = pending_ || live_;
    // Nothing was ever captured and nothing is due, so there is no picture to show.
    if (!capture && !capture_.HasResult()) return;
    const Texture* result = capture_.PrepareResult(system.Renderer(), system.Width(), system.Height());
    if (!result) return;
    // Same sort key: the capture runs first, then its result is drawn.
    if (capture) list.AddCapture(order, capture_);
    // Cleared only once the result texture exists; after a failure above, the request stays for
    // the next frame.
    pending_ = false;
    const float w = static_cast<float>(system.Width()), h = static_cast<float>(system.Height());
    // Missing entries fall back to the full screen: {0.5} on a 720 wide screen starts at x = 360
    // and keeps width 720.
    const auto at = [&](std::size_t i, float fallback) {
        return i < screenRect_.size() ? screenRect_[i] : fallback;
    };
    const SDL_FRect dest{at(0, 0) * w, at(1, 0) * h, at(2, 1) * w, at(3, 1) * h};
    list.AddTexture(order, *result, {0, 0, result->Width(), result->Height()}, dest, 0, {0, 0}, SDL_FLIP_NONE,
                    tint_);
}

}  // namespace tt
