#include "engine/ui/BlurImage.h"

#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace tt {

void BlurImage::OnEnable() {
    pending_ = true;
}

void BlurImage::SetDownscale(int downscale) {
    capture_.SetDownscale(downscale);
}

void BlurImage::SetRadius(int radius) {
    capture_.SetRadius(radius);
}

void BlurImage::SetPasses(int passes) {
    capture_.SetPasses(passes);
}

void BlurImage::SubmitBefore(DrawList& list, const DrawOrder& order, SDL_Renderer* renderer, Vec2 screen) {
    screen_ = screen;
    result_ = nullptr;
    const bool capture = pending_ || live;
    if (!capture && !capture_.HasResult()) return;
    result_ = capture_.PrepareResult(renderer, static_cast<int>(screen.x), static_cast<int>(screen.y));
    if (result_ == nullptr) return;
    if (capture) list.AddCapture(order, capture_);
    pending_ = false;
}

void BlurImage::BuildMesh(UiMesh& mesh) {
    if (result_ == nullptr) return;
    const RectTransform& rect = GetRectTransform();
    const Rect r = rect.GetRect();
    const size_t first = mesh.vertices.size();
    mesh.AddQuad(r, {0, 0, 1, 1});
    // The capture covers the screen: each corner shows the spot of the screen it lies on. Kept within
    // the capture: under a scaled parent a corner on the screen's edge lands a rounding error past
    // it, and the renderer refuses a whole draw with a texture coordinate outside 0..1.
    const Affine2& m = rect.WorldMatrix();
    for (std::size_t i = first; i < mesh.vertices.size(); ++i) {
        const Vec2 world = m.Apply(mesh.vertices[i].position);
        mesh.vertices[i].uv = {std::clamp(world.x / screen_.x, 0.0f, 1.0f),
                               std::clamp(1.0f - world.y / screen_.y, 0.0f, 1.0f)};
    }
}

}  // namespace tt
