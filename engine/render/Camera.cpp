/*
 * Maps between world units and output pixels and keeps the list of enabled cameras. OnEnable and
 * OnDisable maintain that list, which Main and All read. Sizes come from the target texture if
 * there is one, otherwise from the shared screen size, so SetScreenSize has to run before
 * conversions that depend on it.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SortingLayers.h"
#include "engine/templates/FieldTable.h"

namespace tt {
namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> all;
    return all;
}
Vec2 screenSize{720, 1280};
}  // namespace

void Camera::Describe(FieldTable<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize_);
    t.Field("backgroundColor", &Camera::background_);
    t.Field("clear", &Camera::clear_);
    t.Field("depth", &Camera::depth_);
    t.Field("isMain", &Camera::isMain_);
    t.Field("layers", &Camera::SetLayerNames);
}

// Replaces the previous list. Unknown names are dropped with a warning, and a list left empty
// makes Draws accept every layer.
void Camera::SetLayerNames(std::vector<std::string> names) {
    layers_.clear();
    for (const auto& name : names) {
        const int id = SortingLayers::IdOf(name);
        if (id >= 0)
            layers_.push_back(id);
        else
            log::Warning("camera: unknown sorting layer \"{}\"", name);
    }
}

bool Camera::Draws(int sortingLayer) const {
    return layers_.empty() || std::find(layers_.begin(), layers_.end(), sortingLayer) != layers_.end();
}

Vec2 Camera::PixelSize() const {
    if (target_) return {static_cast<float>(target_->Width()), static_cast<float>(target_->Height())};
    return screenSize;
}

float Camera::Aspect() const {
    const Vec2 size = PixelSize();
    return size.y > 0 ? size.x / size.y : 1.0f;
}

// With a 720x1280 output and orthographicSize 5, k is 128 pixels per unit: a point one unit right
// of and one above the camera lands at (488, 512).
Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    const Vec2 size = PixelSize();
    const float k = size.y / (2 * orthographicSize_);
    const Vec2 eye = GetTransform().WorldPosition();
    return {(world.x - eye.x) * k + size.x / 2, size.y / 2 - (world.y - eye.y) * k};
}

// Exact inverse of WorldToScreenPoint; both must change together.
Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    const Vec2 size = PixelSize();
    const float k = size.y / (2 * orthographicSize_);
    const Vec2 eye = GetTransform().WorldPosition();
    return {eye.x + (screen.x - size.x / 2) / k, eye.y + (size.y / 2 - screen.y) / k};
}

Rect Camera::WorldView() const {
    const Vec2 eye = GetTransform().WorldPosition();
    const float h = orthographicSize_ * 2;
    const float w = h * Aspect();
    // The corner is the lowest x and y, which is the bottom-left because world y points up.
    return {eye.x - w / 2, eye.y - h / 2, w, h};
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    // The main flag outranks depth; between equal flags the lower depth wins, and a full tie keeps
    // the camera enabled first.
    for (Camera* c : Registry())
        if (!best || (c->isMain_ && !best->isMain_) ||
            (c->isMain_ == best->isMain_ && c->depth_ < best->depth_))
            best = c;
    return best;
}

const std::vector<Camera*>& Camera::All() {
    return Registry();
}
void Camera::SetScreenSize(Vec2 size) {
    screenSize = size;
}
Vec2 Camera::ScreenSize() {
    return screenSize;
}
void Camera::OnEnable() {
    Registry().push_back(this);
}
void Camera::OnDisable() {
    std::erase(Registry(), this);
}

}  // namespace tt
