#include "hiddenobject/world/LocationScreen.h"

#include "engine/render/Camera.h"

namespace tt::LocationScreen {
namespace {
constexpr float kDesignedAspect = 1080.0f / 1920.0f;
}

Camera* MainCamera() { return Camera::Main(); }

float CurrAspect() {
    const Vec2 size = Camera::ScreenSize();
    return size.y > 0 ? size.x / size.y : kDesignedAspect;
}

float ScaleFactor() { return CurrAspect() / kDesignedAspect; }

bool IsIpad() { return CurrAspect() > 0.565f; }

}  // namespace tt::LocationScreen
