/*
 * Turns cameras, sprites and draw sources into one sorted list and hands it to the executor.
 * Prepare refreshes the output size, orders the cameras and builds passes_ so that passes_[i]
 * belongs to cameras_[i]; the pass numbers given to AddSprite and returned by PassOf rest on that
 * shared index. Draw uses the list, passes and size as the last Prepare left them, so Prepare has
 * to come first. Sources are held as plain pointers and must be removed before they are destroyed.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/Vitals.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace tt {
namespace {
RenderSystem* instance = nullptr;
constexpr float kDegrees = 57.29577951308232f;
}  // namespace

RenderSystem::RenderSystem(SDL_Renderer* renderer) : renderer_(renderer), executor_(renderer) {
    instance = this;
}

RenderSystem::~RenderSystem() {
    // A system made later may have taken over the pointer, which then stays.
    if (instance == this) instance = nullptr;
}

RenderSystem* RenderSystem::Current() {
    return instance;
}

void RenderSystem::AddSource(IDrawSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void RenderSystem::RemoveSource(IDrawSource* source) {
    std::erase(sources_, source);
}

int RenderSystem::PassOf(const Camera* camera) const {
    const auto it = std::find(cameras_.begin(), cameras_.end(), camera);
    return it == cameras_.end() ? DrawOrder::kOverlayPass : static_cast<int>(it - cameras_.begin());
}

void RenderSystem::Prepare() {
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    Camera::SetScreenSize({static_cast<float>(width_), static_cast<float>(height_)});
    cameras_ = Camera::All();
    // Stable, so cameras of equal depth keep their order from Camera::All() and do not swap
    // between frames.
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    passes_.clear();
    for (Camera* camera : cameras_) {
        // Starts out as a pass to the screen and stays one when the target texture cannot be
        // created; creation is tried again in the next Prepare.
        RenderPass pass{nullptr, width_, height_, camera->ClearsBackground(), camera->BackgroundColor()};
        if (const auto& target = camera->TargetTexture()) {
            if (!target->texture_) {
                try {
                    target->texture_ = Texture::CreateTarget(renderer_, target->Width(), target->Height());
                } catch (const std::exception& e) {
                    log::Warning("camera target: {}", e.what());
                }
            }
            if (target->texture_) {
                pass.target = target->texture_->Get();
                pass.width = target->Width();
                pass.height = target->Height();
            }
        }
        passes_.push_back(pass);
    }
    list_.Clear();
    const auto& renderers = SpriteRenderer::All();
    for (int pass = 0; pass < static_cast<int>(cameras_.size()); ++pass)
        for (const SpriteRenderer* renderer : renderers)
            if (cameras_[static_cast<std::size_t>(pass)]->Draws(renderer->SortingLayer()))
                AddSprite(*renderer, *cameras_[static_cast<std::size_t>(pass)], pass);
    // Walks a copy, so a source that adds or removes sources while collecting does not invalidate
    // the loop.
    for (IDrawSource* source : std::vector<IDrawSource*>(sources_)) source->CollectDraws(*this, list_);
    list_.Sort();
}

void RenderSystem::AddSprite(const SpriteRenderer& r, const Camera& camera, int pass) {
    const Sprite& sprite = r.GetSprite();
    if (!sprite || r.GetColor().a == 0) return;
    const SpriteFrame& f = sprite.Frame();
    const Transform& t = r.GetTransform();
    const Affine2& m = t.WorldMatrix();
    const Vec2 size = camera.PixelSize();
    // The orthographic size is half the visible height: 1080 pixels at size 5 give 108 pixels per
    // unit.
    const float k = size.y / (2 * camera.OrthographicSize());  // pixels per world unit
    // Lengths of the matrix columns, so they carry no sign; mirroring is taken from the
    // determinant instead.
    const float scaleX = std::sqrt(m.a * m.a + m.b * m.b);
    const float scaleY = std::sqrt(m.c * m.c + m.d * m.d);
    if (scaleX == 0 || scaleY == 0) return;
    // A mirroring matrix is a flip along the sprite's own y.
    const bool mirrored = m.Determinant() < 0;
    const bool flipX = r.FlipX();
    // A flip and a mirroring matrix cancel each other out.
    const bool flipY = r.FlipY() != mirrored;
    const float w = static_cast<float>(f.rect.w) / f.pixelsPerUnit * scaleX * k;
    const float h = static_cast<float>(f.rect.h) / f.pixelsPerUnit * scaleY * k;
    const Vec2 pivot = camera.WorldToScreenPoint(m.Translation());
    // Cheap cull: a circle around the pivot that holds the whole rotated sprite.
    const float reach = w + h;
    // With the pivot inside the sprite, no corner is farther away than the diagonal, which never
    // exceeds w + h: 5 against 7 for 3 by 4.
    if (pivot.x + reach < 0 || pivot.y + reach < 0 || pivot.x - reach > size.x || pivot.y - reach > size.y)
        return;
    // The sprite's pivot.y counts from the bottom, SDL's center from the top: for h = 100 and
    // pivot.y = 0.25 it is 75, or 25 when flipped.
    const SDL_FPoint center{(flipX ? 1 - f.pivot.x : f.pivot.x) * w, (flipY ? f.pivot.y : 1 - f.pivot.y) * h};
    const SDL_FRect dest{pivot.x - center.x, pivot.y - center.y, w, h};
    // Taken from the x column, which fits the mirroring being put on y. Negated because SDL turns
    // clockwise for positive angles.
    const float angle = -std::atan2(m.b, m.a) * kDegrees;
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    DrawOrder order{pass, r.SortingLayer(), r.SortingOrder(), t.WorldZ()};
    list_.AddTexture(order, *f.texture, f.rect, dest, angle, center, static_cast<SDL_RendererFlip>(flip),
                     r.GetColor());
}

RenderStats RenderSystem::Draw() {
    stats_ = executor_.Execute(list_, passes_, width_, height_);
    vitals::CountDrawCalls(stats_.drawCalls, stats_.commands - stats_.captures);
    return stats_;
}

}  // namespace tt
